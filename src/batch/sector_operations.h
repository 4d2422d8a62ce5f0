// The batch commands' work, each done by the program's own operations on a BatchMachine:
// generating a sector as the main menu's G does, the brief analysis as the data menu's B shows
// it, and the printed details of systems as the data menu's A and P print them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/sector.h"
#include "zoom/body_report.h"

namespace sw::batch {

class BatchMachine;

using sw::Cell;

// Main menu G with the random source holding `seed` just before it: the empty chart, the
// placement, the grid pass. Leaves the sector in the machine's memory and returns it.
SectorGrid GenerateSector(BatchMachine& machine, std::uint32_t seed);

// The brief analysis of the sector in memory with its chart, as the screen shows it: one line
// per screen row (code page 437 bytes), trailing blanks and empty rows at the end removed.
std::vector<std::string> AnalysisScreen(BatchMachine& machine);

// The text the printer receives from the data menu for the sector in memory, at the end of `out`
// (whose room is kept from one report to the next): key A (the details of every system, without
// the copy of the analysis screen that A prints first) or, for a cell, key P once the cell is
// chosen; as PrinterText gives it.
void AppendPrintedDetails(BatchMachine& machine, const std::optional<Cell>& cell, std::string& out);

// The first byte from `in` on that the printer's text drops (below 32, or 127), or `end`.
const char* FirstControl(const char* in, const char* end);

// Reads a printed report's texts as lines, as the printer's text reads: each line feed ends a
// line, other control bytes are dropped, and a last line without its line feed counts (Finish)
// when it holds something. Its Lines are told where each line starts (StartLine()) and ends
// (EndLine()) and are handed its characters between: runs that stand for themselves
// (Run(std::string_view)) and single bytes that they want to see apart (Special(unsigned char)),
// as their Scan(in, end) finds them, which must stop at every byte below 32 and at 127.
template <class Lines>
class PrintedLineReader final : public ReportOutput {
 public:
  explicit PrintedLineReader(Lines& lines) : lines_(lines) {}

  void Print(std::string_view text, bool lineEnd) override {
    const char* in = text.data();
    const char* const end = in + text.size();

    while (in != end) {
      const char* run = in;
      in = Lines::Scan(in, end);
      if (in != run) {
        Open();
        lines_.Run(std::string_view(run, static_cast<std::size_t>(in - run)));
      }
      if (in == end) break;
      const auto byte = static_cast<unsigned char>(*in++);
      if (byte == '\n') {
        LineFeed();
      } else if (byte >= 32 && byte != 127) {
        Open();
        lines_.Special(byte);
      }
    }
    if (lineEnd) LineFeed();  // CR LF: the carriage return is dropped
  }
  void Finish() {
    if (open_) LineFeed();
  }

 private:
  void Open() {
    if (!open_) lines_.StartLine();
    open_ = true;
  }
  void LineFeed() {
    Open();
    lines_.EndLine();
    open_ = false;
  }

  Lines& lines_;
  bool open_ = false;  // a line has started and not ended
};

// Lines kept as texts.
struct LineCollector {
  std::vector<std::string> lines;

  static const char* Scan(const char* in, const char* end) { return FirstControl(in, end); }
  void StartLine() { lines.emplace_back(); }
  void Run(std::string_view characters) { lines.back().append(characters); }
  void Special(unsigned char byte) { lines.back() += static_cast<char>(byte); }
  void EndLine() {}
};

// Turns printer bytes into lines, as PrintedLineReader reads them.
std::vector<std::string> PrinterLines(std::string_view bytes);

// The same lines as one UTF-8 text, each line ended by a line feed; characters above 127 are
// those of code page 437.
std::string PrinterText(std::string_view bytes);
void AppendPrinterText(std::string_view bytes, std::string& out);

// The bodies the zoom describes in every system of the grid (sw::BodyCount of each record).
int BodyCount(const SectorGrid& grid);

}  // namespace sw::batch

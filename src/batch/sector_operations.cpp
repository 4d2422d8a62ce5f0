#include "batch/sector_operations.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "batch/batch_machine.h"
#include "console/console.h"
#include "generator/generator.h"
#include "reports/reports.h"
#include "reports/system_reports.h"
#include "sectorview/sector_view.h"

namespace sw::batch {

SectorGrid GenerateSector(BatchMachine& machine, std::uint32_t seed) {
  ProgramState& state = *machine.state;
  state.random.seed = seed;
  state.mainMode = kModeGenerate;
  // The sector made never depends on the pixels, so nothing is drawn meanwhile.
  const DrawingSwitch drawingOff(machine, true);
  DrawSectorChart(state);
  PlaceSystems(state, ChartDisplay());
  RunGridPass(state);
  return state.grid;
}

std::vector<std::string> AnalysisScreen(BatchMachine& machine) {
  ProgramState& state = *machine.state;
  // The data menu's B: from the text screen of the menu, without the key wait at its end.
  ShowScreenHeader(state);
  BriefAnalysis(state, false);
  const TextConsole& console = machine.pc->console;
  std::vector<std::string> lines;
  for (int row = 0; row < kTextRows; ++row) lines.push_back(console.RowText(row));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

namespace {

bool IsPrinted(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte >= 32 && byte != 127;
}

}  // namespace

// Eight bytes at a time.
const char* FirstControl(const char* in, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x8080808080808080u;
  while (end - in >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in, 8);
    const std::uint64_t below32 = (word - 32 * kOnes) & ~word & kHighBits;
    const std::uint64_t x = word ^ (127 * kOnes);
    const std::uint64_t deletes = (x - kOnes) & ~x & kHighBits;
    const std::uint64_t flagged = below32 | deletes;
    if (flagged != 0) return in + std::countr_zero(flagged) / 8;
    in += 8;
  }
  while (in != end && IsPrinted(*in)) ++in;
  return in;
}

std::vector<std::string> PrinterLines(std::string_view bytes) {
  LineCollector lines;
  PrintedLineReader reader(lines);
  reader.Print(bytes, false);
  reader.Finish();
  return std::move(lines.lines);
}

void AppendPrinterText(std::string_view bytes, std::string& out) {
  const std::size_t before = out.size();
  AppendPrinterBytesAsText(bytes, out);
  if (out.size() > before && out.back() != '\n') out += '\n';
}

std::string PrinterText(std::string_view bytes) {
  std::string text;
  AppendPrinterText(bytes, text);
  return text;
}

void AppendPrintedDetails(BatchMachine& machine, const std::optional<Cell>& cell,
                          std::string& out) {
  ProgramState& state = *machine.state;
  Printer& printer = machine.pc->printer;
  // Every printed piece becomes text at the end of `out` as it is printed.
  const std::size_t before = out.size();
  printer.CaptureText(&out);
  // The data menu: its screen, then ReportMode 3 from the moment it reads its key.
  ShowScreenHeader(state);
  state.ReportMode = ReportKind::Printed;
  // What is printed never depends on the pixels, so nothing is drawn meanwhile.
  const DrawingSwitch drawingOff(machine, true);
  // The program has read no key that acts at a body (as after P's selection or A continued with
  // a space), so each body is printed once.
  if (cell) {
    PrintSystemDetails(state, *cell);  // P, once the cell is chosen
  } else {
    PrintEverySystem(state);  // A, after its question and its copy of the analysis screen
  }
  state.ReportMode = ReportKind::Interactive;
  printer.CaptureText(nullptr);
  if (out.size() > before && out.back() != '\n') out += '\n';
}

int BodyCount(const SectorGrid& grid) {
  int count = 0;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (IsSystemPresent(grid, x, y)) count += sw::BodyCount(grid.At(x, y));
    }
  }
  return count;
}

}  // namespace sw::batch

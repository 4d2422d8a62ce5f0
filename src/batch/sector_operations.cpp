#include "batch/sector_operations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "batch/batch_machine.h"
#include "console/console.h"
#include "generator/generator.h"
#include "platform/screen_image.h"
#include "reports/reports.h"
#include "sectorview/sector_view.h"

namespace sw::batch {

namespace {

// What the print-screen service sends: every row of the 80-column text screen with CR LF.
constexpr std::size_t kPrintScreenBytes = kTextRows * (kTextColumns + 2);

}  // namespace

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

std::vector<std::string> PrinterLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    const std::string_view piece =
        bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Most lines hold one control byte at most (the carriage return at their end).
    std::string line;
    line.reserve(piece.size());
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      if (IsPrinted(piece[i])) continue;
      line.append(piece, plainStart, i - plainStart);
      plainStart = i + 1;
    }
    line.append(piece, plainStart, piece.size() - plainStart);
    if (end == std::string_view::npos) {
      if (!line.empty()) lines.push_back(std::move(line));
      break;
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string PrinterText(std::string_view bytes) {
  // What each printer byte becomes: plain characters and line feeds themselves, the upper half
  // of the code page in UTF-8, control bytes and carriage returns nothing.
  struct Output {
    char text[3] = {};
    std::uint8_t size = 0;
  };
  static const std::array<Output, 256> kOutputs = [] {
    std::array<Output, 256> outputs{};
    for (int byte = 0; byte < 256; ++byte) {
      Output& output = outputs[static_cast<std::size_t>(byte)];
      if (byte == '\n' || (byte >= 32 && byte < 127)) {
        output.size = 1;
        output.text[0] = static_cast<char>(byte);
      } else if (byte >= 128) {
        const std::string utf8 = Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        output.size = static_cast<std::uint8_t>(std::min<std::size_t>(utf8.size(), 3));
        std::copy_n(utf8.begin(), output.size, output.text);
      }
    }
    return outputs;
  }();
  // Eight plain characters go over at once; a group of eight with anything else in it byte by
  // byte, each storing three and moving on by its own size.
  const std::unique_ptr<char[]> buffer(new char[3 * bytes.size() + 1]);
  char* out = buffer.get();
  const char* in = bytes.data();
  const char* const end = in + bytes.size();
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x8080808080808080u;
  while (in != end) {
    const std::size_t group = std::min<std::size_t>(8, static_cast<std::size_t>(end - in));
    if (group == 8) {
      std::uint64_t word;
      std::memcpy(&word, in, 8);
      const std::uint64_t below32 = (word - 32 * kOnes) & ~word & kHighBits;
      const std::uint64_t above126 = ((word + kOnes) | word) & kHighBits;
      if ((below32 | above126) == 0) {
        std::memcpy(out, in, 8);
        in += 8;
        out += 8;
        continue;
      }
    }
    for (const char* groupEnd = in + group; in != groupEnd; ++in) {
      const Output& output = kOutputs[static_cast<std::uint8_t>(*in)];
      std::memcpy(out, output.text, 3);
      out += output.size;
    }
  }
  if (out != buffer.get() && out[-1] != '\n') *out++ = '\n';
  return std::string(buffer.get(), out);
}

std::string PrintedDetails(BatchMachine& machine, const std::optional<Cell>& cell) {
  ProgramState& state = *machine.state;
  Printer& printer = machine.pc->printer;
  printer.TakeCaptured();
  printer.CaptureInMemory(true);
  // The data menu: its screen, then ReportMode 3 from the moment it reads its key.
  ShowScreenHeader(state);
  state.ReportMode = ReportKind::Printed;
  // What is printed never depends on the pixels, so nothing is drawn meanwhile.
  const DrawingSwitch drawingOff(machine, true);
  std::size_t skip = 0;
  if (cell) {
    // P, then the selection by coordinates: C and the two digits.
    machine.host.Queue("C");
    machine.host.Queue(
        std::string{static_cast<char>('0' + cell->x), static_cast<char>('0' + cell->y), '\r'});
    PrintOneSystem(state);
  } else {
    // A, answering its question with a space; the analysis screen it copies first is skipped.
    PrintAllSystems(state);
    skip = kPrintScreenBytes;
  }
  state.ReportMode = ReportKind::Interactive;
  printer.CaptureInMemory(false);
  const std::string bytes = printer.TakeCaptured();
  return PrinterText(std::string_view(bytes).substr(std::min(skip, bytes.size())));
}

int BodyCount(const SystemRecord& record) {
  int count = 0;
  for (int k = 0; k <= kOrbitCount; ++k) {
    const auto position = static_cast<std::size_t>(SlotPosition(k));
    if (record.size() >= position && record.At(position) != ' ') ++count;
  }
  return count;
}

int BodyCount(const SectorGrid& grid) {
  int count = 0;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (IsSystemPresent(grid, x, y)) count += BodyCount(grid.At(x, y));
    }
  }
  return count;
}

}  // namespace sw::batch

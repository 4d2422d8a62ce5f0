#include "app/batch/sector_operations.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "app/batch/batch_machine.h"
#include "generator/generator.h"
#include "reports/reports.h"
#include "sectorview/sector_view.h"
#include "shell/console.h"

namespace sw::batch {

namespace {

// What the print-screen service sends: every row of the 80-column text screen with CR LF.
constexpr std::size_t kPrintScreenBytes = kTextRows * (kTextColumns + 2);

}  // namespace

SectorGrid GenerateSector(BatchMachine& machine, std::uint32_t seed) {
  ProgramState& state = *machine.state;
  state.random.seed = seed;
  state.mainMode = kModeGenerate;
  DrawSectorChart(state);
  PlaceSystems(state);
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

std::vector<std::string> PrinterLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else if (byte >= 32 && byte != 127) {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> PrintedDetails(BatchMachine& machine, const std::optional<Cell>& cell) {
  ProgramState& state = *machine.state;
  Printer& printer = machine.pc->printer;
  printer.TakeCaptured();
  printer.CaptureInMemory(true);
  // The data menu: its screen, then ReportMode 3 from the moment it reads its key.
  ShowScreenHeader(state);
  state.ReportMode = 3;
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
  state.ReportMode = -1;
  printer.CaptureInMemory(false);
  std::string bytes = printer.TakeCaptured();
  bytes.erase(0, std::min(skip, bytes.size()));
  return PrinterLines(bytes);
}

int BodyCount(const SystemRecord& record) {
  int count = 0;
  for (int k = 0; k <= kOrbitCount; ++k) {
    const std::size_t position = static_cast<std::size_t>(2 * k + 4);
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

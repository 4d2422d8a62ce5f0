#include "reports/system_reports.h"

#include <cstdint>
#include <vector>

#include "console/console.h"
#include "console/printer_output.h"
#include "model/program_state.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "reports/reports.h"
#include "sectorview/sector_view.h"
#include "sectorview/selection.h"
#include "zoom/zoom_printing.h"

namespace sw {

namespace {

constexpr char kFormFeed[] = "\x0c";
constexpr int kChartTop = 33;  // the chart below the system strip

}  // namespace

void PrintOneSystem(ProgramState& state) {
  SelectSystem(state, SelectionPurpose::Statistics);
  if (state.selectionStatus == SelectionStatus::CellChosen)
    ZoomSystem(state, ZoomEntry::CurrentCell);
}

void PrintSystemDetails(ProgramState& state, Cell cell) {
  state.cellX = cell.x;
  state.cellY = cell.y;
  ZoomSystem(state, ZoomEntry::CurrentCell);
}

void PrintAllSystems(ProgramState& state) {
  TextConsole& console = state.pc.console;
  console.WriteLine(
      "This procedure takes some time; for best speed\n\ruse a printer with a large buffer, or");
  console.WriteLine("a spooler program.");
  console.WriteLine(
      "You can stop the run by pressing any key;\n\rit will stop at the end of the next "
      "system\n\r");
  console.WriteLine("Press \"X\" to cancel, or any other key to continue");
  GetKey(state);
  if (state.lastKey == 'X') return;

  BriefAnalysis(state, false);
  PrintScreen(state);
  PrintEverySystem(state);
}

void DrawDetailsChart(ProgramState& state) {
  EnterGraphicsScreen(state);
  state.pc.graphics.SetWholeScreenWindow();
  DrawSectorChart(state);
}

void PrintSystemOnChart(ProgramState& state, Cell cell) {
  PrintSystemOnChart(state, cell, PrintBodyReport);
}

void PrintSystemOnChart(ProgramState& state, Cell cell, const BodyPrinter& printBody) {
  Graphics& g = state.pc.graphics;
  state.cellX = cell.x;
  state.cellY = cell.y;
  g.SetWholeScreenWindow();
  ReadCellZ(state);
  DrawSystemMarker(state);
  // Continued with M, the zoom draws each body over the chart for its map; the chart comes back
  // afterwards, whole for the markers that follow.
  const bool bodiesDrawn = state.lastKey == 'M';
  std::vector<std::uint8_t> chart;
  if (bodiesDrawn) chart = g.SavePicture(0, kChartTop, kScreenWidth - 1, kScreenHeight - 1);
  ZoomSystem(state, ZoomEntry::CurrentCell, printBody);
  if (bodiesDrawn) {
    g.SetWholeScreenWindow();
    g.RestorePicture(chart, 0, kScreenHeight - 1);
  }
}

void PrintEverySystem(ProgramState& state) {
  DrawDetailsChart(state);
  for (state.cellX = 0; state.cellX < kSectorSize; ++state.cellX) {
    for (state.cellY = 0; state.cellY < kSectorSize; ++state.cellY) {
      if (IsSystemPresent(state.grid, state.cellX, state.cellY)) {
        PrintSystemOnChart(state, {state.cellX, state.cellY});
        PrintText(state, true, kFormFeed);
      }
      // The key is left waiting: the data menu takes it as its next choice.
      if (state.pc.keyboard.KeyPressed()) return;
    }
  }
  // The loops leave the last cell visited current.
  state.cellX = kSectorSize - 1;
  state.cellY = kSectorSize - 1;
}

}  // namespace sw

/*
 * Runs the sector data menu and works out the brief analysis it offers. The menu loops on one key,
 * hands each choice to its report and ends on X. An analysis keeps a fixed order: reset the
 * counters, build one chart row per y, walk the grid while AnalyseSystem counts bodies and
 * overwrites chart characters, write the totals, then draw the chart. The current cell, its height
 * and its record travel in the shared ProgramState, so they must be set before a system is
 * analysed.
 */
#include <string>

#include "console/console.h"
#include "console/help_viewer.h"
#include "model/program_state.h"
#include "platform/pc.h"
#include "reports/analysis.h"
#include "reports/reports.h"
#include "reports/system_reports.h"

namespace sw {

namespace {

// The location code: the x, y and z digits of the current cell.
std::string LocationCode(const ProgramState& state) {
  return {static_cast<char>('0' + state.cellX), static_cast<char>('0' + state.cellY),
          static_cast<char>('0' + state.cellZ)};
}

// Counts and marks one system: the current cell, whose record is in workRecord.
void AnalyseSystem(ProgramState& state, SectorAnalysis& analysis) {
  TextConsole& console = state.pc.console;
  const SystemRecord& record = state.workRecord;
  const std::string location = LocationCode(state);
  std::string& chartRow = analysis.SectorChartRows[static_cast<std::size_t>(state.cellY)];
  // For x = 3 the marks are at indexes 6 and 7: '#' replaces the '*' of "* " and the primary's
  // sign fills the blank after it, so both can show, as in "#<". The row must already hold its 20
  // characters.
  const std::size_t oxygenMark = static_cast<std::size_t>(2 * state.cellX);  // character 2x+1
  const std::size_t primaryMark = oxygenMark + 1;                            // character 2x+2

  // The length is tested first, so a record shorter than kRecordLength is not asked for that
  // position.
  if (record.size() >= kRecordLength && record.At(kRecordLength) == '*') {
    console.WriteLine("   Restricted system at " + location);
  }
  ++analysis.systems;

  // Position 4 follows the three coordinates and tells the kind of primary; an ordinary star falls
  // to the default and keeps the plain chart mark.
  switch (record.At(4)) {
    case '*':
      ++analysis.closeBinaries;
      console.WriteLine("   Close binary pair at " + location);
      chartRow[primaryMark] = '<';
      break;
    case '(':
      ++analysis.blackHoles;
      console.WriteLine("   Black hole at " + location);
      chartRow[primaryMark] = '{';
      break;
    case ')':
      ++analysis.protostars;
      console.WriteLine("   Proto-Star at " + location);
      chartRow[primaryMark] = '[';
      break;
    default:
      break;
  }

  // Slot 0 is the primary, so the orbits start at 1. A second oxygen world counts again but writes
  // the same '#'.
  for (int n = 1; n <= kOrbitCount; ++n) {
    const char kind = SlotKind(record, n);
    if (kind == '0') {
      ++analysis.asteroidBelts;
    } else if (kind == '1') {
      ++analysis.oxygenWorlds;
      chartRow[oxygenMark] = '#';
    } else if (kind == '2') {
      ++analysis.toxicWorlds;
    } else if (kind >= '3' && kind <= '5') {
      ++analysis.airlessWorlds;
    } else if (kind >= '6' && kind <= '9') {
      ++analysis.gasGiants;
    } else if (kind >= 'A' && kind <= 'M') {
      ++analysis.secondaryStars;
    } else if (kind == 'S') {
      ++analysis.dustClouds;
    } else if (kind == 'R') {
      // Ring worlds get a line of text but no counter and no chart mark, so the summary does not
      // mention them.
      console.WriteLine("   Oxygen Ring world at " + location);
    } else if (kind == 'Q') {
      console.WriteLine("   Toxic Ring world at " + location);
    }
  }
}

void WriteSummary(ProgramState& state, const SectorAnalysis& analysis) {
  TextConsole& console = state.pc.console;
  const auto number = [](int n) { return std::to_string(n); };
  console.Write("This sector contains " + number(analysis.systems));
  console.WriteLine(" systems,");
  if (analysis.secondaryStars > 0) {
    console.Write(number(analysis.secondaryStars));
    console.WriteLine(" systems include secondary stars");
  }
  console.Write(number(analysis.oxygenWorlds));
  console.WriteLine(" planets have oxygen atmospheres.");
  console.Write(number(analysis.airlessWorlds));
  console.WriteLine(" planets have no atmosphere.");
  console.Write(number(analysis.toxicWorlds));
  console.WriteLine(" planets have toxic atmospheres.");
  console.Write(number(analysis.gasGiants));
  console.WriteLine(" planets are gas giants.");
  console.Write("There are " + number(analysis.asteroidBelts));
  console.WriteLine(" asteroid belts");
  if (analysis.dustClouds > 0) {
    console.Write("and " + number(analysis.dustClouds));
    console.WriteLine(" dust clouds.");
  }
  console.WriteLine("");
}

}  // namespace

void RebuildSectorChartRows(ProgramState& state, SectorAnalysis& analysis) {
  for (state.cellY = 0; state.cellY < kSectorSize; ++state.cellY) {
    std::string& row = analysis.SectorChartRows[static_cast<std::size_t>(state.cellY)];
    // Cells are appended below, so a row left from an earlier build has to be emptied first.
    row.clear();
    for (state.cellX = 0; state.cellX < kSectorSize; ++state.cellX) {
      row += IsSystemPresent(state.grid, state.cellX, state.cellY) ? "* " : "  ";
    }
  }
  // The loops count in the state itself and end one past the grid; this makes the current cell a
  // valid one again.
  state.cellX = kSectorSize - 1;
  state.cellY = kSectorSize - 1;
}

void ShowSectorChart(ProgramState& state, const SectorAnalysis& analysis) {
  TextConsole& console = state.pc.console;
  // The window is 26 columns by 19 rows. A chart line takes 3 + 20 = 23 columns, and heading, rows
  // and full legend take 3 + 10 + 4 = 17 lines, so nothing wraps or scrolls.
  console.SetWindow(55, 1, 80, 19);
  console.ClearScreen();
  SetTextColour(state, 15);
  console.WriteLine("     sector  systems");
  console.WriteLine("   0 1 2 3 4 5 6 7 8 9");
  console.WriteLine("");
  for (int r = 0; r < kSectorSize; ++r) {
    console.Write(" " + std::to_string(r) + " ");
    console.WriteLine(analysis.SectorChartRows[static_cast<std::size_t>(r)]);
  }
  console.WriteLine("# = Oxygen World");
  if (analysis.closeBinaries > 0) console.WriteLine("< = close binary system");
  if (analysis.blackHoles > 0) console.WriteLine("{ = black hole");
  if (analysis.protostars > 0) console.WriteLine("[ = Protostar");
  // ClearScreen clears just the window, so the whole screen must be the window again before
  // BriefAnalysis clears it.
  console.SetWindow(1, 1, kTextColumns, kTextRows);
}

void AnalyseSector(ProgramState& state, SectorAnalysis& analysis) {
  analysis = SectorAnalysis{};
  // AnalyseSystem writes into the rows by index, and the reset above has left them empty, so they
  // are built before the walk.
  RebuildSectorChartRows(state, analysis);
  state.pc.console.ClearScreen();
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      state.cellX = x;
      state.cellY = y;
      state.workRecord = state.grid.At(x, y);
      // LocationCode prints cellZ, so the height is read before the system is analysed.
      ReadCellZ(state);
      if (IsSystemPresent(state.grid, x, y)) AnalyseSystem(state, analysis);
    }
  }
  WriteSummary(state, analysis);
  // Drawn last, because the lines written before it can scroll the window and would carry the
  // chart up with them.
  ShowSectorChart(state, analysis);
}

void BriefAnalysis(ProgramState& state, bool interactive) {
  SectorAnalysis analysis;
  AnalyseSector(state, analysis);
  // PrintAllSystems passes false and copies the screen right afterwards, so the analysis must
  // still be on it.
  if (interactive) {
    GetKey(state);
    state.pc.console.ClearScreen();
  }
}

void SectorDataMenu(ProgramState& state) {
  TextConsole& console = state.pc.console;
  char key = 0;
  do {
    ShowScreenHeader(state);
    if (state.systemCount == 0) {
      ShowNoSectorWarning(state);
      return;
    }
    console.WriteLine(
        "Sector Statistics section\n\rChoose Options;\n\r[B] BRIEF analysis of sector data");
    console.WriteLine("[P] PRINT details of one system\n\r[A] Print details of ALL systems");
    console.WriteLine("[D] DISTANCES between systems");
    console.WriteLine("[V] VIEW sector record (ASCII)\n\n\r[X] eXit to main menu\n\n\r[H] HELP");

    state.ReportMode = ReportKind::Printed;
    GetKey(state);
    // An X that cancels PrintAllSystems, for example, stays in lastKey; testing the saved key
    // keeps it from ending this menu too.
    key = state.lastKey;  // the operations below read keys of their own
    switch (key) {
      case 'B':
        BriefAnalysis(state, true);
        break;
      case 'P':
        PrintOneSystem(state);
        break;
      case 'A':
        PrintAllSystems(state);
        break;
      case 'V':
        ShowSectorRecords(state);
        break;
      case 'D':
        ShowDistances(state);
        break;
      case 'H':
        ShowHelp(state, "DATA MENU", " BPAVXD");
        break;
      default:
        break;
    }
  } while (key != 'X');
  state.ReportMode = ReportKind::Interactive;
}

}  // namespace sw

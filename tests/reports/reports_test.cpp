/*
 * Sets up small sectors by hand, runs the sector reports on an emulated PC with scripted keys, and
 * checks the text, colours, pauses and state they leave behind. The reports draw on the screen and
 * use the cell position in the program state, so a test places systems first, then sets the cell
 * or the keys, and only then calls a report. A report that clears its screen has to be checked
 * through the screens the host kept at key waits and pauses. Those kept screens count rows from 0,
 * while Row counts from 1.
 */
#include "reports/reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/pc.h"
#include "reports/analysis.h"
#include "shell/shell_fixture.h"

namespace sw {
namespace {

// The constructor leaves the grid as the program state builds it, so a test that needs a sector
// calls EmptySector and then Place.
class Reports : public testing::ShellTest {
 protected:
  Reports() {
    state.beepOn = false;
    state.displayPalette = DisplayPalette::Colour;
  }

  // The record of cell (x, y): its digits, then the slots from slot 0 on.
  void Place(int x, int y, int z, const std::vector<std::string>& slots) {
    // One character per coordinate, so x, y and z must each be 0 to 9.
    SystemRecord record = std::string{char('0' + x), char('0' + y), char('0' + z)};
    for (std::size_t n = 0; n < slots.size(); ++n) SetSlot(record, static_cast<int>(n), slots[n]);
    state.grid.At(x, y) = record;
    // Recounted after each placement, so the count follows the grid whatever the order of calls.
    state.systemCount = CountSystems(state.grid);
  }
  // Every cell empty, as after generation.
  void EmptySector() {
    // Three blanks stand where the digits of a system would be. The system count is not touched
    // here; the next Place brings it up to date.
    for (auto& cell : state.grid.cells) cell = "   ";
  }
  // Whether the screen now holds a row containing the text.
  bool Shows(const std::string& text) const {
    for (const std::string& row : testing::ScreenRows(pc)) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Row r of the text chart as it stands on the screen (columns 58 to 77).
  std::string ChartRow(int r) const {
    std::string row = Row(r + 4);
    // Rows come without trailing blanks, and substr throws when it starts past the end, so the row
    // is padded first. Each cell takes two characters: cell x starts at offset 2x of the result.
    row.resize(80, ' ');
    return row.substr(57, 20);
  }
  // The four characters of the distance table's place for cell (x, y).
  std::string DistanceAt(int x, int y) const {
    const std::string row = Row(2 * y + 6);
    // Empty when the row ends before the place, which is how a cell with nothing at or to the
    // right of it reads. With a value further right the four characters found there come back
    // instead. Cell (2, 4) is read from screen row 14, offset 17.
    return row.size() > static_cast<std::size_t>(6 * x + 5) ? row.substr(6 * x + 5, 4) : "";
  }
  // Takes column and row counted from 1; the console's cells count from 0.
  int ColourAt(int column, int row) const { return pc.console.Cell(column - 1, row - 1).colour; }
};

// 246: a black hole with an Earth-like world; 000: a close binary with a belt, an M5 companion,
// a dust cloud and two ring worlds; 913: a restricted protostar.
class KnownSector : public Reports {
 protected:
  KnownSector() {
    EmptySector();
    Place(2, 4, 6, {"( ", "3 ", "1 ", "6 ", "  ", "8 "});
    Place(0, 0, 0, {"*\x14", "  ", "0 ", "M5", "S ", "R ", "Q ", "2 ", "0 "});
    Place(9, 1, 3, {") ", "5 ", "4 "});
    // Position 40 counts from 1 and follows 3 digits and 18 slots of two characters (3 + 36 = 39).
    state.grid.At(9, 1).SetAt(40, '*');
  }
};

TEST_F(KnownSector, AnalysisCountsEveryKind) {
  SectorAnalysis analysis;
  AnalyseSector(state, analysis);
  EXPECT_EQ(analysis.systems, 3);
  EXPECT_EQ(analysis.closeBinaries, 1);
  EXPECT_EQ(analysis.blackHoles, 1);
  EXPECT_EQ(analysis.protostars, 1);
  // The planet counts add up to 1 + 3 + 1 + 2 = 7, the number of planet digits other than 0 in the
  // three records, so the ring worlds R and Q are not among them.
  EXPECT_EQ(analysis.oxygenWorlds, 1);
  EXPECT_EQ(analysis.airlessWorlds, 3);
  EXPECT_EQ(analysis.toxicWorlds, 1);
  EXPECT_EQ(analysis.gasGiants, 2);
  EXPECT_EQ(analysis.asteroidBelts, 2);
  EXPECT_EQ(analysis.secondaryStars, 1);
  EXPECT_EQ(analysis.dustClouds, 1);
  // The last cell visited.
  EXPECT_EQ(state.cellX, 9);
  EXPECT_EQ(state.cellY, 9);
}

TEST_F(KnownSector, AnalysisWritesSystemLinesSummaryAndChart) {
  // With false the report returns without a key, and its text stays on the screen for the checks
  // below.
  BriefAnalysis(state, false);
  const std::vector<std::string> lines = {
      "   Close binary pair at 000",        "   Oxygen Ring world at 000",
      "   Toxic Ring world at 000",         "   Black hole at 246",
      "   Restricted system at 913",        "   Proto-Star at 913",
      "This sector contains 3 systems,",    "1 systems include secondary stars",
      "1 planets have oxygen atmospheres.", "3 planets have no atmosphere.",
      "1 planets have toxic atmospheres.",  "2 planets are gas giants.",
      "There are 2 asteroid belts",         "and 1 dust clouds.",
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only the start of each row is compared, because the chart shares these rows from column 55
    // on.
    EXPECT_EQ(Row(static_cast<int>(i) + 1).substr(0, lines[i].size()), lines[i]);
  }
  EXPECT_EQ(Row(1).substr(54), "     sector  systems");
  EXPECT_EQ(Row(2).substr(54), "   0 1 2 3 4 5 6 7 8 9");
  // The oxygen ring world at 000 does not turn its "*" into a "#".
  EXPECT_EQ(ChartRow(0), "*<                  ");
  EXPECT_EQ(ChartRow(1), "                  *[");
  EXPECT_EQ(ChartRow(4), "    #{              ");  // "#" at 5 and "{" at 6
  EXPECT_EQ(ChartRow(9), std::string(20, ' '));
  EXPECT_EQ(Row(14).substr(54), "# = Oxygen World");
  EXPECT_EQ(Row(15).substr(54), "< = close binary system");
  EXPECT_EQ(Row(16).substr(54), "{ = black hole");
  EXPECT_EQ(Row(17).substr(54), "[ = Protostar");
  EXPECT_EQ(ColourAt(58, 4), 15);
}

TEST_F(Reports, PlainSectorLeavesOutSecondaryStarsAndDustClouds) {
  EmptySector();
  Place(3, 3, 1, {"G5", "3 ", "5 "});
  BriefAnalysis(state, false);
  EXPECT_TRUE(Shows("This sector contains 1 systems,"));
  EXPECT_FALSE(Shows("secondary stars"));
  EXPECT_FALSE(Shows("dust clouds"));
  // The belt line is printed even for a count of 0, unlike the lines for secondary stars and dust
  // clouds.
  EXPECT_TRUE(Shows("There are 0 asteroid belts"));
  // This legend line appears although the chart marks the only system with "*"; the other three
  // depend on what the sector holds.
  EXPECT_TRUE(Shows("# = Oxygen World"));
  EXPECT_FALSE(Shows("close binary"));
  EXPECT_FALSE(Shows("black hole"));
  EXPECT_FALSE(Shows("Protostar"));
  EXPECT_EQ(ChartRow(3), "      *             ");
}

TEST_F(KnownSector, InteractiveAnalysisWaitsAndClears) {
  Keys({" "});
  BriefAnalysis(state, true);
  // The screen is kept before the key is delivered, so it still holds the report that is cleared
  // afterwards.
  ASSERT_EQ(host.screens.size(), 1u);
  EXPECT_EQ(host.screens[0][0].substr(0, 27), "   Close binary pair at 000");
  for (const std::string& row : testing::ScreenRows(pc)) EXPECT_EQ(row, "");
}

TEST_F(KnownSector, DataMenuSetsReportModeAndRedisplaysOnOtherKeys) {
  state.ReportMode = ReportKind::Interactive;
  // Q is no choice of the menu, so it is shown a second time; X leaves it.
  Keys({"Q", "X"});
  SectorDataMenu(state);
  ASSERT_EQ(host.screens.size(), 2u);
  EXPECT_EQ(host.screens[1], host.screens[0]);
  EXPECT_EQ(host.screens[0][4], "Sector Statistics section");
  EXPECT_EQ(host.screens[0][14], "[H] HELP");
  EXPECT_EQ(state.ReportMode, ReportKind::Interactive);

  Keys({"B"});
  // B is the whole script, so the next key wait throws ProgramEnd out of the menu.
  EXPECT_THROW(SectorDataMenu(state), ProgramEnd);
  EXPECT_EQ(state.ReportMode, ReportKind::Printed);  // from the key read on
}

TEST_F(Reports, DataMenuWithoutSectorWarnsAndReturns) {
  Keys({" "});
  SectorDataMenu(state);
  EXPECT_TRUE(EverShown("You have asked to see a sector, or use sector data,"));
  EXPECT_EQ(state.ReportMode, ReportKind::Interactive);
}

TEST_F(KnownSector, RecordViewShowsEveryRecordInGridOrderAtItsPace) {
  // A second system in column x = 0 makes the order telling: going row by row would give 000, 913,
  // 246, 072.
  Place(0, 7, 2, {"K0", "1 "});
  Keys({" "});
  ShowSectorRecords(state);
  EXPECT_TRUE(EverShown("Final \"*\" for restricted system"));
  EXPECT_TRUE(Shows("system ..........Orbit number........... Restricted"));
  EXPECT_TRUE(Shows("      **1 2 3 4 5 6 7 8 9 A B C D E F G H * Systems"));

  const std::vector<std::pair<int, int>> order = {{0, 0}, {0, 7}, {2, 4}, {9, 1}};
  ASSERT_EQ(host.pauses.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto& [x, y] = order[i];
    EXPECT_EQ(host.pauses[i].ms, 500);
    // The record just written is the last line of the screen during its pause.
    std::vector<std::string> screen = host.pauses[i].screen.rows;
    while (!screen.empty() && screen.back().empty()) screen.pop_back();
    // Trailing blanks of the record are cut below because the kept screen rows have none.
    std::string expected = "   " + state.grid.At(x, y).str();
    expected.erase(expected.find_last_not_of(' ') + 1);
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen.back(), expected);
  }
  // The restriction mark (913's, the last record) stands under the header's last asterisk.
  EXPECT_EQ(std::string("      **1 2 3 4 5 6 7 8 9 A B C D E F G H * Systems").find("* Systems"),
            ("   " + state.grid.At(9, 1).str()).size() - 1);
  EXPECT_EQ(state.cellX, 9);
  EXPECT_EQ(state.cellY, 9);
}

TEST_F(Reports, DistanceTableFromTheChosenSystem) {
  EmptySector();
  Place(2, 4, 6, {"G5"});
  Place(5, 8, 6, {"K0"});
  Place(0, 0, 0, {"M0"});
  Place(9, 9, 9, {"M5"});
  Place(2, 5, 0, {"A0"});
  // The reference is given by x and y alone; its z, 6, comes from the record.
  state.cellX = 2;
  state.cellY = 4;
  Keys({" "});
  ShowDistanceTable(state);

  EXPECT_EQ(Row(4), "            Distance [light years] from chosen system 246");
  EXPECT_EQ(Row(5), "       0     1     2     3     4     5     6     7     8     9");
  EXPECT_EQ(Row(6).substr(0, 2), " 0");
  EXPECT_EQ(Row(24).substr(0, 2), " 9");
  EXPECT_EQ(DistanceAt(2, 4), " 0.0");
  // sqrt(9 + 16 + 0)
  EXPECT_EQ(DistanceAt(5, 8), " 5.0");
  EXPECT_EQ(DistanceAt(2, 5), " 6.1");  // sqrt(37)
  EXPECT_EQ(DistanceAt(0, 0), " 7.5");  // sqrt(4 + 16 + 36)
  EXPECT_EQ(DistanceAt(9, 9), " 9.1");  // sqrt(49 + 25 + 9)
  EXPECT_EQ(DistanceAt(3, 3), "");
  // Column 6x + 6 is the first character of a cell's place. The reference has a colour of its own,
  // 9, against 10 for the other system.
  EXPECT_EQ(ColourAt(6 * 2 + 6, 2 * 4 + 6), 9);
  EXPECT_EQ(ColourAt(6 * 5 + 6, 2 * 8 + 6), 10);
  EXPECT_EQ(ColourAt(13, 4), 4);
  // Column 55 is where the digits 246 begin, after 12 blanks and 42 characters of title.
  EXPECT_EQ(ColourAt(55, 4), 9);
}

TEST_F(KnownSector, DataMenuDistancesFromTheSystemChosenByCoordinates) {
  // The coordinates arrive in one key wait, as x 9 and y 1 without a z. The blank then leaves the
  // table.
  Keys({"D", "C", "91\r", " "});
  EXPECT_THROW(SectorDataMenu(state), ProgramEnd);
  // The last screen is that of the key wait that found the script used up; the table is the one
  // before it.
  const std::vector<std::string>& table = host.screens[host.screens.size() - 2].rows;
  EXPECT_EQ(table[3], "            Distance [light years] from chosen system 913");
  EXPECT_EQ(table[7].substr(6 * 9 + 5, 4), " 0.0");
  EXPECT_EQ(table[5].substr(5, 4), " 9.5");  // 000: sqrt(81 + 1 + 9)
}

TEST_F(Reports, DistanceAcrossTheSectorAndFromAnEmptyCell) {
  EmptySector();
  Place(0, 0, 0, {"G5"});
  Place(9, 9, 9, {"M5"});
  state.cellX = 0;
  state.cellY = 0;
  Keys({" "});
  ShowDistanceTable(state);
  // sqrt(81 + 81 + 81), the longest distance in the grid, fills all four characters.
  EXPECT_EQ(DistanceAt(9, 9), "15.6");

  // An empty reference counts as z 0 and shows no value of its own.
  state.cellX = 5;
  state.cellY = 5;
  Keys({" "});
  ShowDistanceTable(state);
  EXPECT_EQ(Row(4), "            Distance [light years] from chosen system 550");
  EXPECT_EQ(DistanceAt(5, 5), "");
  EXPECT_EQ(DistanceAt(9, 9), "10.6");  // sqrt(16 + 16 + 81)
  // sqrt(25 + 25 + 0)
  EXPECT_EQ(DistanceAt(0, 0), " 7.1");
}

TEST_F(Reports, SingleSystemShowsOnlyItsOwnZero) {
  EmptySector();
  Place(7, 3, 4, {"G5"});
  state.cellX = 7;
  state.cellY = 3;
  Keys({" "});
  ShowDistanceTable(state);
  int values = 0;
  for (int row = 6; row <= 24; row += 2) {
    // Counts rows holding a decimal point, not single values, which is enough with one system in
    // the sector.
    values += static_cast<int>(Row(row).find('.') != std::string::npos);
  }
  EXPECT_EQ(values, 1);
  EXPECT_EQ(DistanceAt(7, 3), " 0.0");
  EXPECT_EQ(ColourAt(6 * 7 + 6, 2 * 3 + 6), 9);
}

}  // namespace
}  // namespace sw

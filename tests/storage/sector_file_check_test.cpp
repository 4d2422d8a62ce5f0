/*
 * Checks how the lines of a sector file are judged and how the findings are worded.
 * CheckSectorLines goes through the grid's cells, counting the system records and collecting
 * problems with their line numbers; DescribeSectorLineProblems turns that result into messages for
 * a named file.
 */
#include "storage/sector_file_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/sector.h"

namespace sw {
namespace {

// Each line alone in a grid: whether it is a system record, and its problem ("" for none).
TEST(SectorFileCheck, EachLineIsARecordAnEmptyCellOrNamedForWhatIsWrong) {
  // A record is three digits, a two-character centre and then two-character orbit slots: "043G00
  // AX" has centre "G0", orbit 1 "0 " and orbit 2 "AX". Short lines are read as if padded with
  // blanks, hence "F " for "043F". A bad centre costs the line its place as a record, a bad orbit
  // doesn't.
  const struct {
    std::string line;
    bool record;
    const char* problem;
  } cases[] = {
      {"043F02 0 0 2 3       0   7       S     ", true, ""},
      {"146(   0   3 S", true, ""},
      {"795)   0", true, ""},
      {"580*\x1e"
       "2 0 K5",
       true, ""},                                           // a pair of types 30 and 70
      {"433G00 3 0 0 Q R S 9 8 7 6 5 4 3 2 1*", true, ""},  // restricted
      {"000DG", true, ""},
      {"", false, ""},
      {"   ", false, ""},
      {"!", false, ""},
      {"  146  a black hole", false, ""},  // a space first: the program's empty cell
      {"043XY0 ", false, "the centre \"XY\" is no star code"},
      {"043F", false, "the centre \"F \" is no star code"},
      {"043", false, "the centre \"  \" is no star code"},
      {"0431 2 ", false, "the centre \"1 \" is no star code"},
      {"043*d", false, "the centre \"*d\" is a binary pair of no known star types"},
      {"043*\x01", true, ""},
      {std::string("043*\0", 5), false,
       "the centre \"*\\x00\" is a binary pair of no known star types"},
      {"THE SAMPLE SECTOR", false, "the coordinates \"THE\" are not three digits"},
      {"#12G0", false, "the coordinates \"#12\" are not three digits"},
      {"12", false, "the coordinates \"12\" are not three digits"},
      {"043G00 AX", true, "orbit 2 \"AX\" is no star code"},
      {"043G00 T ", true, "orbit 2 \"T \" holds no kind of body"},
      {"043G0(   ", true, "orbit 1 \"( \" holds what only the centre may hold"},
      {"043G0\xdb\"", true, "orbit 1 \"\\xDB\\x22\" holds no kind of body"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    SectorGrid grid;
    grid.cells[42] = c.line;
    const SectorLinesCheck check = CheckSectorLines(grid);
    EXPECT_EQ(check.records, c.record ? 1 : 0);
    if (*c.problem == '\0') {
      EXPECT_TRUE(check.problems.empty()) << check.problems.front().problem;
    } else {
      ASSERT_EQ(check.problems.size(), 1u);
      EXPECT_EQ(check.problems[0].line, 43);
      EXPECT_EQ(check.problems[0].problem, c.problem);
    }
  }
}

// The problems are told by line, ten of them and the count of the rest.
TEST(SectorFileCheck, ManyProblemsAreToldTenAndTheRest) {
  SectorGrid grid;
  for (int k = 0; k < 100; ++k) grid.cells[k] = k == 0 ? "000G0" : "Some text of a letter";
  const SectorLinesCheck check = CheckSectorLines(grid);
  EXPECT_EQ(check.records, 1);
  EXPECT_EQ(check.problems.size(), 99u);
  const std::vector<std::string> lines = DescribeSectorLineProblems("X.SEC", check);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "X.SEC line 2: the coordinates \"Som\" are not three digits");
  EXPECT_EQ(lines[9], "X.SEC line 11: the coordinates \"Som\" are not three digits");
  EXPECT_EQ(lines[10], "X.SEC: 89 more lines like these");
  // With the limit raised to 99 nothing is left over, so the closing count is not added.
  EXPECT_EQ(DescribeSectorLineProblems("X.SEC", check, 99).size(), 99u);
}

}  // namespace
}  // namespace sw

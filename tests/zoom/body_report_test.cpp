/*
 * Checks the text printed about the bodies of a star system, down to its line ends and column
 * widths. Two routes lead to that text: Reports runs ZoomSystem on a record and cuts the output
 * into one report a body, while the later fixtures fill state.zoom by hand and call
 * PrintBodyReport or PrintCrustComposition directly. The tests work through the fixture's state
 * and its printer output, which gathers text until a test starts it afresh. Random values are
 * checked by repeating the draws from the same seed, or by limits that must hold over many seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../reports/printing_fixture.h"
#include "model/program_state.h"
#include "platform/format.h"
#include "zoom/crust.h"
#include "zoom/zoom.h"
#include "zoom/zoom_printing.h"

namespace sw::test {
namespace {

// The closing rule of a body's report, two blanks and 70 equals signs. Reports splits on it, so if
// the printed rule changes and this does not, no report is found.
const std::string kBodyEnd = "  " + std::string(70, '=') + "\n\r\r\n";

// A record at cell (0, 0), z 0, with the primary and the given orbit symbols.
std::string Record(const std::string& primary, const std::map<int, char>& orbits) {
  // With a two-character primary the string has 3 + 2 + 34 = 39 characters. Orbit n stands at
  // index 2n + 3, so orbit 1 is at 5 and orbit 3 at 9. Orbit 0 would overwrite the primary, and
  // orbit 17, at index 37, is the last that fits.
  std::string record = "000" + primary + std::string(34, ' ');
  for (const auto& [orbit, symbol] : orbits)
    record[static_cast<std::size_t>(2 * orbit + 3)] = symbol;
  return record;
}

class BodyReportTest : public PrintingTest {
 protected:
  // Every body's report of the system, as the printed details of a system give them.
  std::vector<std::string> Reports(const std::string& record) {
    UseRecord(0, 0, record);
    state.ReportMode = ReportKind::Printed;
    ZoomSystem(state, ZoomEntry::CurrentCell);
    std::vector<std::string> reports;
    const std::string printed = Printed();
    std::size_t from = 0;
    for (auto end = printed.find(kBodyEnd); end != std::string::npos;
         end = printed.find(kBodyEnd, from)) {
      // Each piece keeps its closing rule, so a test can compare a report to its very end. Index 0
      // is the primary, and the orbiting bodies follow.
      reports.push_back(printed.substr(from, end + kBodyEnd.size() - from));
      from = end + kBodyEnd.size();
    }
    // Text left after the last rule would otherwise be dropped unnoticed.
    EXPECT_EQ(from, printed.size());
    return reports;
  }
  static bool Has(const std::string& report, const std::string& line) {
    return report.find(line) != std::string::npos;
  }
  // The number after `label` in the report.
  static double NumberAfter(const std::string& report, const std::string& label) {
    const auto at = report.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    // std::stod skips the padding before the number and stops at the unit after it, but throws
    // where no number follows. A missing label has already failed the test above; the 0 avoids
    // calculating with npos.
    return at == std::string::npos ? 0 : std::stod(report.substr(at + label.size()));
  }
};

TEST_F(BodyReportTest, G0PrimaryStar) {
  const auto reports = Reports(Record("G0", {}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "System 000 Primary - G0 type star\r\n"
            "       Hydrogen 89 %\r\n"
            "         Helium 11 %\r\n"
            "Gravity =   28.4\r\n"
            "Av. Temperature   6000 degrees K\r\n"
            "Mass =  1.040 [Sol = 1.0]\r\n"
            "Luminosity =    1.2100 [Sol = 1.0]\r\n"
            "Diameter =    1433760 Km\r\n"
            "Axial tilt 0 degrees [to plane of ecliptic]\r\n"
            "Rotation period =  32.1360 Days [Earth days]\r\n" +
                kBodyEnd);
  EXPECT_TRUE(state.IoOk);
}

TEST_F(BodyReportTest, AsteroidBeltIsAveragedAndHasAPlainCrust) {
  const auto reports = Reports(Record("G0", {{3, '0'}}));
  ASSERT_EQ(reports.size(), 2u);
  const std::string& belt = reports[1];
  // The number in brackets counts bodies, not orbits: the belt is in orbit 3 but is body [1].
  EXPECT_EQ(belt.substr(0, 36), "System 000 [1] - Asteroid Belt\r\nGrav");
  EXPECT_TRUE(Has(belt, " <Average>\r\n"));
  EXPECT_TRUE(Has(belt, "\r\nAverage Orbital eccentricity "));
  EXPECT_TRUE(Has(belt, "\r\nAverage Mean orbital radius   0.73 AU\r\n"));
  EXPECT_TRUE(Has(belt, "\r\nYear = "));
  for (const char* absent : {"Axial tilt", "Rotation", "Moon at", "COMPOSITION", "Pressure"}) {
    EXPECT_FALSE(Has(belt, absent)) << absent;
  }
  // The crust follows the year after an empty line, without a heading.
  EXPECT_TRUE(Has(belt, " days [Earth days]\r\n\r\n         Oxygen "));
  EXPECT_TRUE(Has(belt, "\r\nAVERAGE - LOCAL VALUES MAY VARY\r\n" + kBodyEnd));
}

TEST_F(BodyReportTest, RingworldPrintsItsRadiusInAuAndItsArea) {
  const auto reports = Reports(Record("G0", {{5, 'R'}}));
  ASSERT_EQ(reports.size(), 2u);
  const std::string& ring = reports[1];
  EXPECT_TRUE(Has(ring, "System 000 [1] - Ring world with oxygen atmosphere\r\n"));
  EXPECT_TRUE(Has(ring, "\r\nMean orbital radius   1.66 AU\r\n"));
  const double circumference = NumberAfter(ring, "Ringworld circumference = ");
  const double width = NumberAfter(ring, "        Ringworld width = ");
  const double area = NumberAfter(ring, " Ringworld surface area = ");
  // The tolerance is relative, because the area in square metres is far too large for a fixed one.
  EXPECT_NEAR(area, circumference * width, area * 1e-12);
  // The second line gives the same area in million square kilometres: 1e6 square kilometres of 1e6
  // square metres each make the divisor 1e12.
  EXPECT_NEAR(NumberAfter(ring, "                        = "), std::round(area / 1e12), 0.5);
  EXPECT_TRUE(Has(ring, " Sq. Metres, \r\n"));
  EXPECT_TRUE(Has(ring, " million square Km.\r\n1 rotation = "));
  EXPECT_TRUE(Has(ring, "\r\nCRUST COMPOSITION\r\n"));
  EXPECT_TRUE(Has(ring, "\r\nACCESSIBLE MINERALS ARE MICROSCOPIC PROPORTION OF MASS\r\n"));
  for (const char* absent : {"Year = ", "Orbital eccentricity", "Axial tilt", "Rotation period"}) {
    EXPECT_FALSE(Has(ring, absent)) << absent;
  }
}

TEST_F(BodyReportTest, PairPrintsBothStarsAndTheirCommonRotation) {
  // After '*' a single byte, here 10, selects both types, A0 and M0. The 34 blanks keep the length
  // at 39, as in Record.
  const auto reports = Reports("000*" + std::string(1, '\x0a') + std::string(34, ' '));
  ASSERT_EQ(reports.size(), 1u);
  const std::string& pair = reports[0];
  EXPECT_EQ(pair.substr(0, 34), "System 000 Primary - Binary star\r\n");
  EXPECT_TRUE(Has(pair, "\r\nStar 0 type A0\r\nHydrogen "));
  EXPECT_TRUE(Has(pair, "\r\nStar 1 type M0\r\nHydrogen "));
  EXPECT_TRUE(Has(pair, "\r\n       Mass =  3.200 [Sol = 1]\r\n"));
  EXPECT_TRUE(Has(pair, "\r\n       Mass =  0.489 [Sol = 1]\r\n"));
  EXPECT_TRUE(Has(pair, "\r\n   Diameter =    4454400 Km\r\n"));
  EXPECT_FALSE(Has(pair, "\r\nGravity = "));
  // The pair's period: the two displacements (first star's radius) over the two masses.
  const auto& stars = state.zoom.pairStars;
  // The displacements are those the zoom left in the state, so this must follow Reports. The 3.2
  // serves twice: as the radius in this sum and, below, as the mass of the A0 star. The period is
  // Kepler's third law: the square root of the cubed distance in AU over the total mass in suns
  // gives years, hence the 365.25.
  const double sum = 3.2 * (stars[0].displacement / 4.0) + 3.2 * (stars[1].displacement / 4.0);
  const double au = sum / 150;
  const double days = std::sqrt(au * au * au / (3.2 + 0.489)) * 365.25;
  EXPECT_NEAR(NumberAfter(pair, "Pair rotate in "), days, 0.005);
  EXPECT_TRUE(Has(pair, " days [Earth days]\r\n\r\n" + kBodyEnd));
}

TEST_F(BodyReportTest, InnermostGasGiantDayDividesItsYear) {
  const auto reports = Reports(Record("G0", {{1, '6'}}));
  ASSERT_EQ(reports.size(), 2u);
  // The planet year is b / a with a from 1 to 4 and b from 1 to 16.
  const double planetYear = NumberAfter(reports[1], "Planet year = ");
  bool ratio = false;
  for (int a = 1; a <= 4; ++a) {
    const double b = planetYear * a;
    // The printed ratio is rounded, and multiplying by a multiplies that error too, so the
    // tolerance grows with a. For a printed 2.333, a = 3 gives 6.999, which is 0.001 from 7 and
    // within 0.006. The bounds admit b from 1 to 16 only.
    ratio = ratio || (std::abs(b - std::round(b)) < 0.002 * a && b > 0.5 && b < 16.5);
  }
  EXPECT_TRUE(ratio) << planetYear;
}

TEST_F(BodyReportTest, KeyDPrintsTheSameReportAsThePrintedDetails) {
  const std::string record = Record("K0", {{4, '1'}, {9, '8'}});
  const auto printedDetails = Reports(record);
  ASSERT_EQ(printedDetails.size(), 3u);
  // Starts the output afresh; otherwise the reports printed above would still stand before the one
  // from the key.
  std::filesystem::remove(dir / "LPT1.PRN");
  pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
  // On the zoom screen the pictures draw as well; the report reseeds with the slot's seed.
  state.ReportMode = ReportKind::Interactive;
  host.keys = {" ", "D", "X"};
  ZoomSystem(state, ZoomEntry::CurrentCell);
  // Index 1 is the body in orbit 4, the first after the primary.
  EXPECT_EQ(Printed(), printedDetails[1]);
}

class BodyReportPartsTest : public BodyReportTest {
 protected:
  // Sets up what a report reads, without running a zoom: cell (1, 2) with z 3 gives "System 123"
  // and bodyNumber gives "[2]". A moonSize of -1 means no moon, since 0 is a valid size, so each
  // test adds only the moons it needs.
  void SetUp() override {
    BodyReportTest::SetUp();
    UseRecord(1, 2, "123G0" + std::string(34, ' '));
    state.cellZ = 3;
    ZoomState& z = state.zoom;
    z.zoomSlot = 4;
    z.bodyNumber = 2;
    z.slotSymbol = '3';
    z.moonSize.fill(-1);
    z.gravityText = "0.3000";
    z.temperatureText = "   250";
  }
};

TEST_F(BodyReportPartsTest, LifeTechnologyAndColonyLines) {
  struct Case {
    int life, tech, human, alien;
    std::vector<std::string> present, absent;
  };
  // The technology line depends on life as well as tech: tech 8 at life 5 and tech 12 at life 0
  // print none, while life 8 with tech 7 does.
  const Case cases[] = {
      {5, 8, 0, 0, {"* Complex native life-forms\r\n"}, {"technology", "colonies"}},
      {2, 0, 0, 0, {"* Primitive native life-forms\r\n"}, {"technology"}},
      {9,
       0,
       3,
       1,
       {"* Intelligent native life-forms\r\n* No native technology\r\n* Human colonies: 3\r\n"
        "* Alien colonies: 1\r\n"},
       {}},
      {12, 10, 0, 0, {"* Native technology includes space flight\r\n"}, {}},
      {15, 14, 0, 0, {"* Native technology includes interstellar travel\r\n"}, {}},
      {8, 7, 0, 0, {"* Native technology industrial, pre space-flight\r\n"}, {}},
      {0, 12, 0, 0, {}, {"life-forms", "technology"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    std::filesystem::remove(dir / "LPT1.PRN");
    pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
    state.zoom.lifeLevel = c.life;
    state.zoom.techLevel = c.tech;
    state.zoom.humanColonies = static_cast<std::uint8_t>(c.human);
    state.zoom.alienColonies = static_cast<std::uint8_t>(c.alien);
    PrintBodyReport(state);
    const std::string report = Printed();
    EXPECT_EQ(report.substr(0, 41), "System 123 [2] - Small world, No atmosphe");
    for (const auto& line : c.present) EXPECT_TRUE(Has(report, line)) << line;
    for (const auto& text : c.absent) EXPECT_FALSE(Has(report, text)) << text;
  }
}

TEST_F(BodyReportPartsTest, MoonsGetTheirDistanceAndDiameterInOrder) {
  ZoomState& z = state.zoom;
  z.slotSymbol = '6';
  z.moonSize[3] = 3;
  z.moonSize[7] = 0;
  // The first entry is 0 and prints nothing; the other two give the alien and native lines, in
  // that order.
  z.moonColonies[7] = {0, 1, 1};
  // The report seeds its draws with the sum of the two, 100 + 20 = 120, which the separate source
  // below repeats.
  z.zoomSeedA = 100;
  z.zoomSeedB = 20;
  PrintBodyReport(state);
  const std::string report = Printed();
  // Draws after the seed 120: the rotation's RandomReal, then per moon its diameter and distance.
  RandomSource random;
  random.seed = 120;
  random.RandomReal();
  // Size 3 means 3000 Km plus a draw. One draw more or fewer in the report, or a changed order,
  // would shift all the values after it.
  const int diameter3 = random.RandomInt(1000) + 3000;
  const int distance3 = random.RandomInt(100) + 280000 - 50;
  double diameter7 = random.RandomReal();
  // A size of 0 takes a real draw and then a whole one. They stay separate statements because C++
  // leaves the order of two calls within one sum open, and the order decides the values.
  diameter7 += random.RandomInt(1000);
  const int distance7 = random.RandomInt(100) + 2080000 - 50;
  const std::string moon3 = "\r\n\r\nMoon at " + FormatInt(distance3, 8) + " Km, Diameter " +
                            FormatInt(diameter3, 5) + " Km\r\n";
  EXPECT_TRUE(Has(report, moon3)) << report;
  const std::string moon7 = "\r\n\r\nMoon at " + FormatInt(distance7, 8) + " Km, Diameter " +
                            FormatFixed(diameter7, 5, 0) +
                            " Km\r\n* Alien colony\r\n* Native colony\r\n";
  EXPECT_TRUE(Has(report, moon7)) << report;
  EXPECT_LT(report.find(moon3), report.find(moon7));
  EXPECT_FALSE(Has(report, "CRUST"));
}

TEST_F(BodyReportPartsTest, PressureLineOnlyForWorldsAndRingworlds) {
  ZoomState& z = state.zoom;
  z.bodyPressure = 0.5625;
  for (char symbol : {'3', '9', 'Q'}) {
    z.slotSymbol = symbol;
    PrintBodyReport(state);
  }
  // The symbol is still 'Q' from the loop, so this fourth report is a ringworld's. Its different
  // pressure keeps it out of the count of three below.
  z.bodyPressure = 153.13;
  PrintBodyReport(state);
  const std::string printed = Printed();
  int count = 0;
  for (auto at = printed.find("Pressure: 0.562 <Earth = 1>\r\n"); at != std::string::npos;
       at = printed.find("Pressure: 0.562 <Earth = 1>\r\n", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(Has(printed, "Pressure: 153.1 <Earth = 1>\r\n"));
  // Symbol '3' reads "No atmosphere" in the technology test, where no pressure is set, so the
  // wording follows the pressure and not the symbol alone.
  EXPECT_TRUE(Has(printed, "Small world, Trace atmosphere\r\n"));
}

TEST_F(BodyReportPartsTest, FailingPrinterShowsOnlyInIoOk) {
  pc.printer.SetFailing(true);
  PrintBodyReport(state);
  EXPECT_FALSE(state.IoOk);
  pc.printer.SetFailing(false);
  // The flag is not sticky: a report that prints well sets it to true again.
  PrintBodyReport(state);
  EXPECT_TRUE(state.IoOk);
}

class CrustTest : public BodyReportPartsTest {
 protected:
  // The six percentages of a composition printed from the seed.
  std::vector<int> Composition(std::uint32_t seed) {
    // Each call discards the previous output, so NumberAfter, which takes the first match, cannot
    // read an older composition.
    std::filesystem::remove(dir / "LPT1.PRN");
    pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
    state.random.seed = seed;
    PrintCrustComposition(state);
    const std::string printed = Printed();
    std::vector<int> percent;
    for (auto name : CrustElementNames) {
      percent.push_back(static_cast<int>(NumberAfter(printed, std::string(name) + " ")));
    }
    return percent;
  }
};

TEST_F(CrustTest, AddsUpTo100WithItsFloors) {
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    const auto p = Composition(seed);
    EXPECT_EQ(p[0] + p[1] + p[2] + p[3] + p[4] + p[5], 100);
    EXPECT_GE(p[0], 30);
    EXPECT_GE(p[1], 10);
  }
}

TEST_F(CrustTest, ProtostarsAndPairsEnrichTheHeavyElements) {
  struct Case {
    char centre;
    bool enriched;
  };
  for (const Case& c : {Case{')', true}, Case{'*', true}, Case{'(', false}, Case{'G', false}}) {
    SCOPED_TRACE(c.centre);
    state.workRecord.SetAt(4, c.centre);
    int lowest = 100;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
      const auto p = Composition(seed);
      // Keeps the smallest of the last three percentages over all seeds. An enriched centre must
      // never go below 2, while the others must do so at least once, so too few seeds could fail
      // the plain cases.
      lowest = std::min({lowest, p[3], p[4], p[5]});
    }
    EXPECT_EQ(lowest >= 2, c.enriched) << lowest;
  }
}

TEST_F(CrustTest, HeadingAndClosingByKindOfBody) {
  struct Case {
    char symbol;
    std::string start, closing;
  };
  const Case cases[] = {
      {'3', "\r\nCRUST COMPOSITION\r\n         Oxygen ", "AVERAGE - LOCAL VALUES MAY VARY\r\n"},
      {'S', "\r\nCOMPOSITION\r\n         Oxygen ", "AVERAGE - LOCAL VALUES MAY VARY\r\n"},
      {'0', "\r\n         Oxygen ", "AVERAGE - LOCAL VALUES MAY VARY\r\n"},
      {'Q', "\r\nCRUST COMPOSITION\r\n",
       "ACCESSIBLE MINERALS ARE MICROSCOPIC PROPORTION OF MASS\r\n"},
  };
  for (const Case& c : cases) {
    state.zoom.slotSymbol = c.symbol;
    // Called for its printing only; the text stays in the output for Printed to read. No closing
    // rule follows a composition printed alone, so the closing line can be compared at the very
    // end.
    Composition(7);
    const std::string printed = Printed();
    EXPECT_EQ(printed.substr(0, c.start.size()), c.start) << c.symbol;
    EXPECT_EQ(printed.substr(printed.size() - c.closing.size()), c.closing) << c.symbol;
    // Names are right-aligned to 15 characters: 3 + 12 here, as 9 + 6 for Oxygen.
    EXPECT_TRUE(Has(printed, "\r\n   Radioactives  ")) << c.symbol;
  }
}

}  // namespace
}  // namespace sw::test

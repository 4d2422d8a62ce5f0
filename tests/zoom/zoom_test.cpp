/*
 * Tests the zoom of a star system at two levels. ZoomStepsTest sets the slot, symbol, masses and
 * seed in the program state by hand and calls single steps, which read their input there and leave
 * their figures there; the ZoomTest cases run ZoomSystem over a whole record, interactively, as a
 * printed report or in a tour. How a run ended is read from selectionStatus: Left after the end
 * steps, CellChosen when it was refused or cut short. The end steps also reseed the random source
 * from the clock, so the seed is a second witness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "model/program_state.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "zoom/panels.h"
#include "zoom/zoom.h"
#include "zoom/zoom_steps.h"
#include "zoom_fixture.h"

namespace sw::test {
namespace {

// Characters 1 to 3 are the cell and z, 4 and 5 the star. Slot k has its symbol at character 4 +
// 2k: slot 3 is the '0' at character 10, slot 17 the blank at 38. Ten orbit slots are occupied.
const std::string kExampleRecord = "246G5    0   2 1 4   5   6   7 8 9 S   ";

// A single star with nothing but spaces in its orbits, at cell (0, 0) and z 0.
std::string SingleStar(const std::string& code) {
  // With a two-character code this makes 3 + 2 + 34 = 39 characters, so a character appended by a
  // test becomes the 40th.
  return "000" + code + std::string(34, ' ');
}

class ZoomStepsTest : public ZoomTest {
 protected:
  // Sets what the steps read about the current slot, so that one slot can be tested without
  // running those before it.
  void Slot(int k, char symbol) {
    state.zoom.zoomSlot = k;
    state.zoom.slotSymbol = symbol;
  }
  // The centre's star rolled as the zoom rolls it, in report mode.
  void RollCentre() {
    state.ReportMode = ReportKind::Printed;
    Slot(0, state.workRecord.At(4));
    RollBody(state);
  }
};

// The seed decides the figures rolled for a body, so a change to these sums would change every
// known system. Slots 1 and 2 are blank in the record and are passed over here. The body number is
// 1 at slot 3 because the centre is not counted.
TEST_F(ZoomStepsTest, SeedsComeFromTheCellTheSymbolsAndTheSlotPositions) {
  UseRecord(2, 4, kExampleRecord);
  StartSeedSums(state);
  Slot(0, 'G');
  SeedSlot(state);
  EXPECT_EQ(state.random.seed, 118u);
  Slot(3, '0');
  SeedSlot(state);
  EXPECT_EQ(state.random.seed, 223u);
  EXPECT_EQ(state.zoom.bodyNumber, 1);
  EXPECT_EQ(state.stripX, 56);
}

TEST_F(ZoomStepsTest, OrbitFiguresOfASingleG0Star) {
  UseRecord(0, 0, SingleStar("G0"));
  RollCentre();
  EXPECT_DOUBLE_EQ(state.zoom.totalMass, 1.04);
  struct Case {
    int orbit;
    double radius;
    const char* temperature;
    double days;
  };
  // The radius grows with the total mass: 1.04 * 1.0 in slot 4, 1.04 * 1.6 in slot 5. The period
  // is 365.25 * sqrt(radius^3 / mass), for slot 4 365.25 * 1.04 = 379.86 days. The temperature
  // falls with the root of the radius: 385 / sqrt(1.6) = 304.
  for (const Case& c : {Case{4, 1.04, "   385", 379.86}, Case{5, 1.664, "   304", 768.78}}) {
    Slot(c.orbit, '3');
    state.currentStar.luminosity = 1.21;
    OrbitStep(state);
    FormatBodyTexts(state);
    EXPECT_NEAR(state.zoom.orbitRadius, c.radius, 1e-12);
    EXPECT_EQ(state.zoom.temperatureText.str(), c.temperature);
    EXPECT_NEAR(state.zoom.orbitPeriod, c.days, 0.005);
  }
}

// Ring figures are in metres and seconds: radius 1.664 * 1.5e11 = 2.496e11, speed sqrt(9.81 *
// 2.496e11) = 1.5648e6, circumference 2 * pi * radius = 1.5683e12. Dividing circumference by speed
// gives about 1.002e6 seconds, or 11.60 days; a speed of 0 would make that infinite.
TEST_F(ZoomStepsTest, RingworldSpinFollowsThePrecedingBodysGravity) {
  // A dust cloud (gravity 0) before the ring would leave it without spin; Earth's is used.
  for (double preceding : {1.0, 0.0}) {
    state.zoom.totalMass = 1.04;
    state.currentStar.luminosity = 1.21;
    state.zoom.bodyGravity = preceding;
    Slot(5, 'R');
    OrbitStep(state);
    EXPECT_NEAR(state.zoom.orbitRadius, 2.496e11, 1e3);
    EXPECT_NEAR(state.zoom.ringSpeed, 1.5648e6, 1e2);
    EXPECT_NEAR(state.zoom.ringCircumference, 1.5683e12, 1e8);
    EXPECT_NEAR(state.zoom.orbitPeriod, 11.60, 0.005);
    EXPECT_TRUE(std::isfinite(state.zoom.orbitPeriod));
  }
}

TEST_F(ZoomStepsTest, ColdOrbitsStopAtFourKelvin) {
  state.zoom.totalMass = 1.0;
  // A star without light would give 0 K, so the text shows the lower limit instead.
  state.currentStar.luminosity = 0;
  Slot(17, '5');
  OrbitStep(state);
  FormatBodyTexts(state);
  EXPECT_EQ(state.zoom.temperatureText.str(), "     4");
  // No mass at all: the figures are undefined, written the same way every time.
  state.zoom.totalMass = 0;
  // The luminosity is set back from 0, so that the missing mass alone causes the infinite
  // temperature.
  state.currentStar.luminosity = 1;
  Slot(1, 'R');
  OrbitStep(state);
  FormatBodyTexts(state);
  EXPECT_EQ(state.zoom.temperatureText.str(), "   INF");
}

TEST_F(ZoomStepsTest, EccentricityBoundsBySlotAndSymbol) {
  struct Case {
    int orbit;
    char symbol;
    int stars;
    double bound;
  };
  // The bound is for one star and is multiplied by the square of the star count: slot 14 with two
  // stars may reach 0.05 * 4 = 0.2. Slots 1, 2 and 15 have twice the bound of the slots between
  // them: 0.1 against 0.05, 1.9 against 0.95.
  const Case cases[] = {{1, '3', 1, 0.1},  {3, '3', 1, 0.05}, {14, '6', 2, 0.05}, {15, '6', 1, 0.1},
                        {4, '0', 1, 0.95}, {4, 'A', 1, 0.0},  {4, 'S', 3, 0.0},   {2, '0', 1, 1.9}};
  for (const Case& c : cases) {
    state.zoom.totalMass = 1;
    state.currentStar.luminosity = 1;
    state.starCount = c.stars;
    int negative = 0;
    double largest = 0;
    // Over 399 seeds the largest value must come within 15 percent of the bound, so a range that
    // is too narrow fails as well, and both signs must be common.
    for (std::uint32_t seed = 1; seed < 400; ++seed) {
      state.random.seed = seed;
      Slot(c.orbit, c.symbol);
      OrbitStep(state);
      const double e = state.zoom.orbitEccentricity;
      largest = std::max(largest, std::fabs(e));
      negative += e < 0 ? 1 : 0;
    }
    EXPECT_LE(largest, c.bound * c.stars * c.stars + 1e-12) << c.orbit << c.symbol;
    // With a bound of 0 the eccentricity is exactly 0, and the strict comparisons below could not
    // hold.
    if (c.bound > 0) {
      EXPECT_GT(largest, c.bound * c.stars * c.stars * 0.85) << c.orbit << c.symbol;
      EXPECT_GT(negative, 100) << c.orbit << c.symbol;
      EXPECT_LT(negative, 300) << c.orbit << c.symbol;
    }
  }
}

TEST_F(ZoomStepsTest, BodyTextsKeepTheirCapacities) {
  struct Case {
    char symbol;
    double gravity, pressure;
    const char *gravityText, *pressureText;
  };
  // Pressure keeps five characters, so 153.13 shows as 153.1. A gravity of 123456.0 loses its last
  // digit but keeps the point, while the 15 digits of the '(' body stay whole. NAN and INF are
  // padded like numbers.
  const Case cases[] = {
      {'1', 0.75, 0.5625, "0.7500", "0.562"},
      {'6', 2.5, 153.13, "   2.5", "153.1"},
      {'6', 123456.0, 2.0, "123456.", " 2.00"},
      {'(', 116000000000000.0, 0, "116000000000000", "0.000"},
      {'5', NAN, INFINITY, "  NAN", "  INF"},
  };
  for (const Case& c : cases) {
    state.zoom.slotSymbol = c.symbol;
    state.zoom.bodyGravity = c.gravity;
    state.zoom.bodyPressure = c.pressure;
    FormatBodyTexts(state);
    EXPECT_EQ(state.zoom.gravityText, c.gravityText);
    EXPECT_EQ(state.zoom.pressureText.str(), c.pressureText);
  }
}

TEST_F(ZoomTest, RestrictedSystemsAreRefusedFromLevelTwo) {
  std::string record = SingleStar("G0");
  // The '*' is the 40th character, the only difference from an ordinary record.
  record += '*';
  for (int level : {1, 2}) {
    UseRecord(0, 0, record);
    state.securityLevel = level;
    state.ReportMode = ReportKind::Printed;
    // A marker value: the end steps would replace it with a seed from the clock.
    state.random.seed = 77;
    ZoomSystem(state, ZoomEntry::CurrentCell);
    const bool refused = level >= 2;
    EXPECT_EQ(state.selectionStatus, refused ? SelectionStatus::CellChosen : SelectionStatus::Left);
    EXPECT_EQ(host.pauses.size(), refused ? 1u : 0u);
    if (refused) {
      EXPECT_EQ(state.random.seed, 77u);  // the end steps do not run
    }
    // The host outlives the loop pass, and its pauses would be counted again for the next level.
    host.pauses.clear();
  }
}

TEST_F(ZoomTest, ReportModeRunsEverySlotAndEndsWithTheClock) {
  UseRecord(2, 4, kExampleRecord);
  state.ReportMode = ReportKind::Printed;
  state.lastKey = 'C';  // as the selection by coordinates leaves it
  ZoomSystem(state, ZoomEntry::CurrentCell);
  EXPECT_EQ(state.selectionStatus, SelectionStatus::Left);
  RandomSource clockSeed;
  // A second source seeded from the same clock gives the seed the end steps must have left.
  clockSeed.SeedFromClock(pc.clock);
  EXPECT_EQ(state.random.seed, clockSeed.seed);
  EXPECT_EQ(state.zoom.zoomSlot, 17);
  EXPECT_EQ(state.zoom.slotSymbol, ' ');  // slot 17 is blank
  // One for each occupied orbit slot; the star in slot 0 is not counted.
  EXPECT_EQ(state.zoom.bodyNumber, 10);
  EXPECT_EQ(pc.console.Mode(), VideoMode::Text80);
}

TEST_F(ZoomTest, ReportModeEndsAtOnceOnAnXLeftInLastKey) {
  UseRecord(2, 4, kExampleRecord);
  state.ReportMode = ReportKind::Printed;
  state.lastKey = 'X';  // a printed report reads no key: the key read last acts at every body
  ZoomSystem(state, ZoomEntry::CurrentCell);
  // The centre was printed, and the end steps did not run.
  EXPECT_EQ(state.zoom.zoomSlot, 0);
  EXPECT_EQ(state.selectionStatus, SelectionStatus::CellChosen);
  RandomSource clockSeed;
  clockSeed.SeedFromClock(pc.clock);
  EXPECT_NE(state.random.seed, clockSeed.seed);
}

TEST_F(ZoomTest, InteractiveScreenShowsThePanelAndStopsOnX) {
  UseRecord(2, 4, kExampleRecord);
  state.beepOn = false;
  // The space answers the wait at the star and the X the one at slot 3. The blank slots 1 and 2
  // read no key.
  Keys(" X");
  ZoomSystem(state, ZoomEntry::CurrentCell);
  EXPECT_TRUE(host.keys.empty());
  EXPECT_EQ(state.zoom.zoomSlot, 3);     // the asteroid belt, after the star
  EXPECT_TRUE(pc.console.IsGraphics());  // X leaves the screen to the next header
  // The gravity is a rolled figure, so the expected text is built from the state: this checks the
  // layout, not the number.
  const std::string gravity = "g =" + state.zoom.gravityText + " <Av.>";
  EXPECT_EQ(GraphicsText(14, 22, static_cast<int>(gravity.size())), gravity);
  EXPECT_EQ(GraphicsText(14, 24, 10), "Pressure: ");
  EXPECT_EQ(GraphicsText(14, 25, 23), "M:Map D:Data     X:eXit");
}

TEST_F(ZoomTest, StarPanelNamesTheStarType) {
  UseRecord(2, 4, kExampleRecord);
  state.beepOn = false;
  // Leaving at the first wait keeps the star's own panel on the screen. The type shown, G5, is
  // characters 4 and 5 of the record.
  Keys("X");
  ZoomSystem(state, ZoomEntry::CurrentCell);
  EXPECT_EQ(GraphicsText(14, 22, 19), "Star type = G5  g =");
  EXPECT_EQ(GraphicsText(14, 23, 16), "Av. Temperature ");
}

TEST_F(ZoomTest, EmptyCellShowsNothing) {
  UseRecord(5, 5, "   ");
  state.ReportMode = ReportKind::Printed;
  state.zoom.zoomSlot = -1;
  ZoomSystem(state, ZoomEntry::CurrentCell);
  EXPECT_EQ(state.zoom.bodyNumber, 0);
  EXPECT_EQ(state.selectionStatus, SelectionStatus::Left);
}

// Every record that can be loaded, however garbled, can be zoomed, on screen and on paper, and
// the same record always gives the same bodies.
TEST_F(ZoomTest, AnyRecordCanBeZoomed) {
  RandomSource maker;
  // A fixed seed makes the same sixty records in every run, so a failure can be repeated from its
  // round number.
  maker.seed = 12345;
  const std::string symbols = " 0123456789QRSABFGKMD*()!~xT";
  for (int round = 0; round < 60; ++round) {
    std::string record = "123";
    // Lengths run from 0 to 40, but the three leading digits are always there: any length up to 3
    // gives just "123".
    const int length = maker.RandomInt(41);
    for (int i = 3; i < length; ++i) {
      const bool anyByte = maker.RandomInt(4) == 0;
      record += anyByte ? static_cast<char>(maker.RandomInt(256))
                        : symbols[static_cast<std::size_t>(
                              maker.RandomInt(static_cast<std::uint16_t>(symbols.size())))];
    }
    const bool interactive = round % 4 == 0;
    std::string texts[2];
    for (int pass = 0; pass < 2; ++pass) {
      UseRecord(1, 2, record);
      // Star and zoom state are cleared before each pass, so that the second cannot match merely
      // by inheriting figures. The random source is not reset: the zoom has to seed it from the
      // record.
      state.currentStar = CurrentStar{};
      state.zoom = ZoomState{};
      state.ReportMode = interactive ? ReportKind::Interactive : ReportKind::Printed;
      state.beepOn = false;
      host.keys.clear();
      // Enough for a wait at the centre and at each of the 17 orbit slots.
      if (interactive) Keys(std::string(18, ' '));
      ZoomSystem(state, ZoomEntry::CurrentCell);
      const ZoomState& z = state.zoom;
      texts[pass] = z.gravityText + "|" + z.temperatureText.str() + "|" + z.pressureText.str() +
                    "|" + std::to_string(z.bodyNumber);
    }
    EXPECT_EQ(texts[0], texts[1]) << "record " << round;
  }
}

TEST_F(ZoomTest, GarbledRecordsCanBeZoomed) {
  // Covers control and high bytes, records too short to hold a star or even their cell, and
  // full-length runs of one symbol. The forty asterisks also carry the restriction mark in
  // character 40, but the security level is left at its default, so they are not refused.
  const std::string records[] = {
      std::string("123*") + '\0' + " R S 0 1 2",
      "123*\xff Q",
      "123*d 3 4 5",
      "123*\x09 6 7 8 9",
      "12",
      "1",
      "",
      "123( R",
      "123) Q 1",
      "123S R R Q",
      "12xZZ T N ~ \x7f\xe0",
      "999DG M9 G0",
      "000HxR 1",
      std::string(40, '*'),
      std::string(40, 'R'),
      std::string(40, '0'),
  };
  for (const std::string& record : records) {
    for (ReportKind mode : {ReportKind::Interactive, ReportKind::Printed}) {
      UseRecord(1, 2, record);
      state.ReportMode = mode;
      state.beepOn = false;
      // A printed report reads none of its keys, so they must be dropped before the next run.
      host.keys.clear();
      Keys(std::string(18, ' '));
      ZoomSystem(state, ZoomEntry::CurrentCell);
      EXPECT_EQ(state.selectionStatus, SelectionStatus::Left);
    }
  }
}

TEST_F(ZoomTest, AKeyDuringATourEndsTheZoomAfterTheCurrentBody) {
  UseRecord(2, 4, kExampleRecord);
  state.demoState = DemoState::Running;
  // The key comes in during the pause at the star, with no key wait involved. The single pause of
  // 1500 ms shows that no second body was reached.
  host.keysAtNextPoll = "k";
  ZoomSystem(state, ZoomEntry::CurrentCell);
  EXPECT_EQ(state.demoState, DemoState::Interrupted);
  EXPECT_EQ(state.zoom.zoomSlot, 0);
  EXPECT_EQ(state.selectionStatus, SelectionStatus::CellChosen);  // the end steps do not run
  EXPECT_EQ(host.PauseLengths(), std::vector<int>{1500});
}

TEST_F(ZoomTest, OrbitSketchRingsAndShifts) {
  EnterGraphicsScreen(state);
  Graphics& g = pc.graphics;
  state.zoom.zoomSlot = 4;
  state.zoom.slotSymbol = 'R';
  DrawOrbitSketch(state);
  EXPECT_EQ(g.ReadPoint(50 + 4, 33), 2);
  EXPECT_EQ(g.ReadPoint(50 + 12, 33), 3);
  // A negative eccentricity never shifts the circle and makes no draws.
  for (double e : {-0.35, 0.05}) {
    state.zoom.slotSymbol = '3';
    state.zoom.orbitEccentricity = e;
    state.random.seed = 6;
    DrawOrbitSketch(state);
    EXPECT_EQ(state.random.seed, 6u);
  }
  state.zoom.orbitEccentricity = 0.35;
  DrawOrbitSketch(state);
  // Each random draw advances the seed by one step, so matching the seed after four steps proves
  // exactly four draws.
  RandomSource four;
  four.seed = 6;
  for (int i = 0; i < 4; ++i) four.Step();
  EXPECT_EQ(state.random.seed, four.seed);
}

// Names are looked up by index, so an entry inserted or removed near the front would give later
// gases the wrong name.
TEST(GasNames, InIndexOrder) {
  EXPECT_EQ(GasNames[0], "Hydrogen");
  EXPECT_EQ(GasNames[6], "Carbon Dioxide");
  EXPECT_EQ(GasNames[8], "Methane");
}

}  // namespace
}  // namespace sw::test

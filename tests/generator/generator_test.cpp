/*
 * Checks sector generation in three ways: against records written out here, against a reference
 * generator started from the same seed, and against rules for the layout and temperature bands of
 * a record. The fixture puts a seed into the program state, runs the generator on an emulated PC
 * whose keyboard always answers, then reads the grid and the seed left behind. Drawing takes
 * numbers from the same random sequence as generating, so its effects are measured first and
 * handed to the reference. Single-system tests first search for seeds whose opening draws lead to
 * the wanted star.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "generator/reference_sector.h"
#include "model/program_state.h"
#include "model/sector.h"
#include "model/stars.h"
#include "platform/clock.h"
#include "platform/pc.h"
#include "scripted_host.h"
#include "sectorview/sector_view.h"
#include "storage/sector_file_check.h"

namespace sw {
namespace {

using test::DrawingEffects;
using test::ReferenceGenerator;

// A keyboard that always has a key: every wait gets a space.
test::ScriptedHost AlwaysAKey() {
  test::ScriptedHost host;
  host.keyAfterScript = " ";
  return host;
}

// Counts draws by stepping a second source from one seed until it shows the other. Equal seeds
// give 0; a seed that is not met gives 100000 instead of an endless loop, so callers compare with
// an exact count.
int DrawsBetween(std::uint32_t from, std::uint32_t to) {
  RandomSource r;
  r.seed = from;
  int n = 0;
  while (r.seed != to && n < 100000) {
    r.Step();
    ++n;
  }
  return n;
}

// What the sector drawing in this build does to the draw sequence.
DrawingEffects MeasureDrawing() {
  test::ScriptedHost host = AlwaysAKey();
  Pc pc(host);
  ProgramState state(pc);
  state.grid.At(0, 0) = "000G0S 5 ";
  DrawStripFrame(state);
  state.stripX = 17;
  // The seed is set after the frame is drawn, so that only the dust cloud's own draws are counted.
  state.random.seed = 12345;
  DrawDustCloud(state);
  DrawingEffects effects;
  effects.dustCloudDraws = DrawsBetween(12345, state.random.seed);
  state.stripX = 34;
  // Type 5 goes in, and 3 coming out means that drawing the symbol overwrote the type in the
  // program state. Later orbits can inherit that changed value, so the reference has to know of
  // it.
  state.planetType = 5;
  DrawPlanetSymbol(state);
  effects.lowersSmallPlanets = state.planetType == 3;
  return effects;
}

class GeneratorTest : public ::testing::Test {
 protected:
  GeneratorTest() : pc_(host_), state_(pc_) {}

  // The main menu's G.
  void GenerateSector() {
    // The mode comes first because the grid pass either generates or only redraws, depending on
    // it. Placement leaves three-digit cells, which the pass then completes to whole records.
    state_.mainMode = kModeGenerate;
    DrawSectorChart(state_);
    PlaceSystems(state_, ChartDisplay());
    RunGridPass(state_);
  }

  // One system in cell (1, 2) at z 3, generated from the given seed.
  std::string SystemFromSeed(std::uint32_t seed, const std::string& cellText = "123") {
    // The cell's text and the three coordinates must agree: "123" is x 1, y 2, z 3. The random
    // state is only the seed set here, so equal seeds give equal systems whatever ran before.
    state_.grid.At(1, 2) = cellText;
    state_.cellX = 1;
    state_.cellY = 2;
    state_.cellZ = 3;
    state_.random.seed = seed;
    GenerateSystem(state_, ChartDisplay());
    return state_.grid.At(1, 2).str();
  }

  // Seeds whose first two draws are a roll and an index in the given ranges.
  static std::vector<std::uint32_t> SeedsWith(int rollLow, int rollHigh, int secondDraw,
                                              int secondLow, int secondHigh, std::size_t wanted) {
    // Both ranges include their ends. The search stops at 50 million even when too few seeds were
    // found, so callers check the size of the result before they rely on it.
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t s = 1; seeds.size() < wanted && s < 50'000'000; s += 7) {
      RandomSource r;
      r.seed = s;
      const int roll = r.RandomInt(100);
      const int second = r.RandomInt(static_cast<std::uint16_t>(secondDraw));
      if (roll >= rollLow && roll <= rollHigh && second >= secondLow && second <= secondHigh) {
        seeds.push_back(s);
      }
    }
    return seeds;
  }

  test::ScriptedHost host_ = AlwaysAKey();
  Pc pc_;
  ProgramState state_;
};

// Temperature of orbit n of a generated record, from the stars it names.
double TemperatureOf(const std::string& record, int n) {
  // Distance factor of each orbit, orbit n at index n - 1. It is multiplied by the mass under the
  // square root: light 1.21 and mass 1.04 in orbit 4 (factor 1.0) give 385.15 K.
  static constexpr double kFactor[17] = {0.2,   0.4,   0.7,    1.0,    1.6,   2.8,
                                         5.2,   10.0,  19.6,   38.8,   77.2,  154.0,
                                         307.4, 614.8, 1229.2, 2458.0, 4916.0};
  auto starOf = [](const std::string& code) {
    CurrentStar star;
    star.starCode = code;
    LoadStarProperties(star);
    return star;
  };
  double light = 0, mass = 0;
  // A pair stores one type index as a raw byte after the '*'; the other star has 100 minus it.
  // Byte 10 therefore means the indices 10 and 90, whose light and mass are added.
  if (record[3] == '*') {
    const int v = static_cast<unsigned char>(record[4]);
    light = ReferenceGenerator::Light(v) + ReferenceGenerator::Light(100 - v);
    mass = ReferenceGenerator::Mass(v) + ReferenceGenerator::Mass(100 - v);
  } else {
    const CurrentStar primary = starOf(record.substr(3, 2));
    light = primary.luminosity;
    mass = primary.mass;
  }
  // Orbit k starts at character 2k + 3. A companion warms only the orbits outside its own, with
  // its light divided by its orbit number: from orbit 2 it adds half its light to orbits 3 and up.
  // Its mass is not added. The upper limit 'M' keeps an 'S' slot from being read as a star.
  for (int k = 1; k < n; ++k) {
    const char c = record[2 * k + 3];
    if (c >= 'A' && c <= 'M') light += starOf(record.substr(2 * k + 3, 2)).luminosity / k;
  }
  return 374.5 * std::pow(light, 0.25) / std::sqrt(mass * kFactor[n - 1]);
}

// The row also serves as a rank, a higher row being a cooler star. An unknown code gives -1, which
// fails the range check on the primary.
int StarRow(const std::string& code) {
  for (int i = 0; i < kStarTypeCount; ++i) {
    if (StarTypeCodes[i].code == code) return i;
  }
  return -1;
}

// The rules every generated record obeys.
void CheckRecord(const std::string& r, int x, int y, const DrawingEffects& effects) {
  SCOPED_TRACE(r);
  // 39 characters are three digits, two for the star and 17 orbits of two each. The fixed
  // positions read below depend on this length; a failure here leaves only this function, and the
  // calling test goes on.
  ASSERT_EQ(r.size(), 39u);
  EXPECT_EQ(r[0], '0' + x);
  EXPECT_EQ(r[1], '0' + y);
  EXPECT_TRUE(r[2] >= '0' && r[2] <= '9');
  const bool pair = r[3] == '*';
  if (pair) {
    const int v = static_cast<unsigned char>(r[4]);
    EXPECT_TRUE(v >= 10 && v <= 49) << v;
  } else {
    const int row = StarRow(r.substr(3, 2));
    EXPECT_TRUE(row >= 0 && row <= 12) << r.substr(3, 2);  // never "DG"
  }
  // The companion is looked for in a pass of its own, because the limits on all the other orbits
  // depend on whether there is one and where.
  int companion = 0, earthLike = 0;
  for (int n = 1; n <= 17; ++n) {
    const std::string slot = r.substr(2 * n + 3, 2);
    if (slot[0] >= 'A' && slot[0] <= 'M') {
      EXPECT_EQ(companion, 0) << "second companion in orbit " << n;
      EXPECT_TRUE(n >= 1 && n <= 3) << n;
      EXPECT_FALSE(pair);
      EXPECT_GE(StarRow(slot), StarRow(r.substr(3, 2)));  // never hotter than the primary
      companion = n;
    }
  }
  const int stars = pair || companion ? 2 : 1;
  for (int n = 1; n <= 17; ++n) {
    const std::string slot = r.substr(2 * n + 3, 2);
    if (n == companion) continue;
    const double t = TemperatureOf(r, n);
    if (slot == "  ") continue;
    SCOPED_TRACE("orbit " + std::to_string(n) + " at " + std::to_string(t) + " K");
    ASSERT_EQ(slot[1], ' ');
    EXPECT_LE(t, 2500);
    // The innermost orbit allowed for a planet: a pair keeps orbit 1 empty (n > 1), and a
    // companion in orbit 2 keeps everything up to orbit 5 empty (n > 5). For a single star the
    // bound is -19, so it excludes nothing.
    EXPECT_GT(n, 2 * (pair ? 0 : companion ? companion : -10) + 1);
    if (stars == 2) {
      EXPECT_LE(n, 14);
    }
    std::string allowed;
    // The types allowed depend on the temperature band, hottest first. At 385 K a slot may hold 0,
    // 2, 3 or 4; type 1 is possible only from 250 K up to 325 K and only with a single star.
    if (t >= 1200) {
      allowed = "034";
    } else if (t >= 325) {
      allowed = "0234";
    } else if (t >= 250) {
      // An orbit that chooses no new type keeps the inner planet's type as drawn.
      allowed = stars == 1 ? (effects.lowersSmallPlanets ? "0123" : "01234") : "0234";
    } else if (t >= 50) {
      allowed = "056789";
    } else {
      allowed = "5S";
    }
    EXPECT_NE(allowed.find(slot[0]), std::string::npos);
    if (slot[0] == '1') ++earthLike;
  }
  EXPECT_LE(earthLike, 1);
  if (stars == 2) {
    EXPECT_EQ(earthLike, 0);
  }
}

TEST_F(GeneratorTest, SameSectorFromTheSameClock) {
  pc_.clock.UseVirtual(*ParseDateTime("1989-04-03T13:45:07.89"));
  state_.random.SeedFromClock(pc_.clock);
  // The seed is the time of day packed into two 16-bit halves: 7 s and 89 hundredths make 7 * 256
  // + 89 = 1881 above, 13 h and 45 min make 13 * 256 + 45 = 3373 below, and 1881 * 65536 + 3373 =
  // 123276589.
  ASSERT_EQ(state_.random.seed, 123276589u);
  GenerateSector();

  // Placement alone fixes the occupied cells and their z.
  std::vector<std::string> placed;
  // The grid pass has already completed these records, so only their first three characters, the
  // part that placement wrote, are compared.
  for (const SystemRecord& cell : state_.grid.cells) {
    if (IsSystemText(cell)) placed.push_back(cell.str().substr(0, 3));
  }
  const std::vector<std::string> expected = {"043", "103", "115", "146", "208", "216",
                                             "290", "358", "392", "433", "472", "522",
                                             "580", "596", "608", "680", "795", "939"};
  EXPECT_EQ(placed, expected);
  EXPECT_EQ(state_.systemCount, 18);

  // The whole sector, worked out independently from the generation rules.
  const std::vector<std::string> records = {
      "043F02 0 0 2 3       0   7       S     ", "103A00 2 3 2 0     5 5         S 5     ",
      "115K50 0 0 1 7     9 0     S         S ", "146K02 4 0 0             5             ",
      "208G52 0 0 4 3 5   8       S S   S 5 S ", "216K54 0 1 3   5 6 5 0                 ",
      "290K53 3 1 3 0 6       S               ", "358K00 2 0 4 3       5 7   5 S     5 S ",
      "392M93 5 0 7   0       5 S     S       ", "433G00 3 0 0         8     S S   5     ",
      "472G02 0 0 2 2   5   5 0         S S   ", "522M04 2 2 8       8     S   S     5 5 ",
      "580K00 0 2 2       0 0 7     S S   5 S ", "596F50 2 3 0     5     8         5     ",
      "608A04 2 0 4   2   9 5 5     5         ", "680F52 0 4 0 0 1 0 5 0       S         ",
      "795F02 0 0 0   0   5     0     S       ", "939F04 4 2 2 3 3         0   5 S   S   "};
  std::vector<std::string> generated;
  for (const SystemRecord& cell : state_.grid.cells) {
    if (IsSystemText(cell)) generated.push_back(cell.str());
  }
  EXPECT_EQ(generated, records);
  // The final seed also pins the number of draws: one draw too many would show here even if no
  // record changed.
  EXPECT_EQ(state_.random.seed, 2056645460u);

  const DrawingEffects effects = MeasureDrawing();
  EXPECT_EQ(effects.dustCloudDraws, 100);
  EXPECT_TRUE(effects.lowersSmallPlanets);
  ReferenceGenerator reference(123276589u, effects);
  int count = 0;
  const auto cells = reference.Sector(count);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(state_.grid.cells[i].str(), cells[i]) << i;
  EXPECT_EQ(state_.random.seed, reference.seed());

  // Another machine with the same clock generates the same sector.
  test::ScriptedHost otherHost = AlwaysAKey();
  // A host, PC and state of its own, so that the clock is the only thing the two runs have in
  // common.
  Pc other(otherHost);
  other.clock.UseVirtual(*ParseDateTime("1989-04-03T13:45:07.89"));
  ProgramState again(other);
  again.random.SeedFromClock(other.clock);
  again.mainMode = kModeGenerate;
  DrawSectorChart(again);
  PlaceSystems(again, ChartDisplay());
  RunGridPass(again);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(again.grid.cells[i], state_.grid.cells[i]) << i;
  EXPECT_EQ(again.mainMode, kModeGenerate);
}

TEST_F(GeneratorTest, SectorsFollowTheDrawSequenceAndTheRecordRules) {
  const DrawingEffects effects = MeasureDrawing();
  std::set<char> centres;
  int companions = 0;
  for (std::uint32_t i = 0; i < 300; ++i) {
    // The product wraps modulo 2^32, which is well defined for unsigned numbers, and spreads the
    // seeds widely: i = 1 gives 2654435778, i = 2 gives 1013904243. The multiplier is odd, so no
    // seed repeats.
    const std::uint32_t seed = i * 2654435761u + 17u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    state_.random.seed = seed;
    GenerateSector();
    ReferenceGenerator reference(seed, effects);
    int count = 0;
    const auto cells = reference.Sector(count);
    // These are assertions, so the test stops at the first sector that departs from the reference
    // instead of reporting hundreds of later differences.
    ASSERT_EQ(state_.systemCount, count);
    ASSERT_EQ(CountSystems(state_.grid), count);
    ASSERT_EQ(state_.random.seed, reference.seed());
    // Every line of the sector file reads as a record, without a problem.
    const SectorLinesCheck check = CheckSectorLines(state_.grid);
    ASSERT_EQ(check.records, count);
    ASSERT_TRUE(check.problems.empty()) << check.problems.front().problem;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        const std::string record = state_.grid.At(x, y).str();
        ASSERT_EQ(record, cells[x * 10 + y]);
        if (record == "   ") continue;
        CheckRecord(record, x, y, effects);
        centres.insert(record[3]);
        for (int n = 1; n <= 3; ++n) companions += record[2 * n + 3] >= 'A' ? 1 : 0;
      }
    }
  }
  // The run covered pairs, companions and every kind of primary.
  EXPECT_TRUE(centres.count('*'));
  EXPECT_GT(companions, 0);
  for (char c : std::string("BAFGKM")) EXPECT_TRUE(centres.count(c)) << c;
}

TEST_F(GeneratorTest, StarCodesOfTypeIndices) {
  // Both ends of each band are listed, so a limit moved by one is noticed: 31 and 40 are still G0,
  // while 41 is already G5.
  const std::pair<int, const char*> cases[] = {
      {0, "B0"},  {2, "B0"},  {3, "B5"},  {5, "B5"},  {6, "A0"},  {10, "A0"}, {11, "A5"},
      {15, "A5"}, {16, "F0"}, {22, "F0"}, {23, "F5"}, {30, "F5"}, {31, "G0"}, {40, "G0"},
      {41, "G5"}, {50, "G5"}, {51, "K0"}, {65, "K0"}, {66, "K5"}, {80, "K5"}, {81, "M0"},
      {94, "M0"}, {95, "M5"}, {97, "M5"}, {98, "M9"}, {99, "M9"}};
  for (const auto& [index, code] : cases) {
    CurrentStar star;
    StarCodeFromIndex(star, index);
    EXPECT_EQ(star.starCode.str(), code) << index;
  }
  for (int index : {-1, 100, 255}) {
    CurrentStar star;
    // A code that no index in the table above yields is put in first, which shows that an index
    // outside 0 to 99 leaves the star as it was.
    star.starCode = "DG";
    StarCodeFromIndex(star, index);
    EXPECT_EQ(star.starCode.str(), "DG") << index;
  }
}

TEST_F(GeneratorTest, OrbitTemperaturesOfG0AndB0) {
  // The second number is the star's mass times the orbit factor. The values explain the two tests
  // that follow: 304.49 K is orbit 5 of the first star, and 3036.32 K and 306.71 K are orbits 1
  // and 9 of the second.
  const struct {
    double light, radius, kelvin;
  } cases[] = {{1.21, 1.04 * 1.0, 385.15},
               {1.21, 1.04 * 1.6, 304.49},
               {1.21, 1.04 * 77.2, 43.84},
               {56000, 18 * 0.2, 3036.32},
               {56000, 18 * 19.6, 306.71}};
  for (const auto& c : cases) {
    EXPECT_NEAR(OrbitTemperature(c.light, c.radius), c.kelvin, 0.01) << c.radius;
  }
}

TEST_F(GeneratorTest, SingleG0KeepsItsOrbitsInTheirBands) {
  // A first roll of 4 to 99 leads to a single star, and an index of 31 to 40 makes it G0.
  const auto seeds = SeedsWith(4, 99, 100, 31, 40, 40);
  ASSERT_EQ(seeds.size(), 40u);
  for (std::uint32_t seed : seeds) {
    const std::string r = SystemFromSeed(seed);
    SCOPED_TRACE(r);
    ASSERT_EQ(r.substr(3, 2), "G0");
    for (int n = 1; n <= 4; ++n) EXPECT_NE(Slot(r, n), "  ") << n;  // one-star odds are 1 in 1
    EXPECT_NE(std::string("0234").find(r[2 * 4 + 3]), std::string::npos);
    for (int n = 1; n <= 17; ++n) {
      // Only orbit 5, at about 304 K, lies between 250 K and 325 K; orbit 4 has 385 K and orbit 6
      // about 230 K.
      if (n != 5) {
        EXPECT_NE(Slot(r, n), "1 ") << n;
      }
    }
    // From orbit 11 (43.84 K) outwards it is colder than 50 K, where a slot holds 5, S or nothing.
    for (int n = 11; n <= 17; ++n) {
      EXPECT_NE(std::string("5S ").find(r[2 * n + 3]), std::string::npos) << n;
    }
    EXPECT_EQ(state_.starCount, 1);
  }
}

TEST_F(GeneratorTest, B0LeavesOrbitOneEmptyAndIsTemperateInOrbitNine) {
  const auto seeds = SeedsWith(4, 99, 100, 0, 2, 30);
  ASSERT_EQ(seeds.size(), 30u);
  bool earthLike = false;
  for (std::uint32_t seed : seeds) {
    const std::string r = SystemFromSeed(seed);
    SCOPED_TRACE(r);
    ASSERT_EQ(r.substr(3, 2), "B0");
    // Orbit 1 would be at about 3036 K, above the 2500 K limit for a planet.
    EXPECT_EQ(Slot(r, 1), "  ");
    for (int n = 1; n <= 17; ++n) {
      if (n != 9) {
        EXPECT_NE(Slot(r, n), "1 ") << n;
      }
    }
    // An earth-like world in orbit 9 is a matter of chance, so one among the 30 seeds is enough.
    earthLike = earthLike || Slot(r, 9) == "1 ";
  }
  EXPECT_TRUE(earthLike);
}

TEST_F(GeneratorTest, BinaryPairOfIndexTenIsALineFeedInTheRecord) {
  // Roll 0 leads to a pair, and a second draw of 0 out of 40 gives the lowest index, 10, which as
  // a byte is a line feed. It must stay in the record as data and not shorten it.
  const auto seeds = SeedsWith(0, 0, 40, 0, 0, 3);
  ASSERT_EQ(seeds.size(), 3u);
  const DrawingEffects effects = MeasureDrawing();
  for (std::uint32_t seed : seeds) {
    const std::string r = SystemFromSeed(seed);
    SCOPED_TRACE(r);
    ASSERT_EQ(r.size(), 39u);
    EXPECT_EQ(r.substr(0, 5), std::string("123*\n"));
    EXPECT_EQ(Slot(r, 1), "  ");
    for (int n = 15; n <= 17; ++n) EXPECT_EQ(Slot(r, n), "  ") << n;
    EXPECT_EQ(state_.starCount, 2);
    EXPECT_EQ(state_.currentStar.starCode.str(), std::string("*\n"));
    ReferenceGenerator reference(seed, effects);
    EXPECT_EQ(r, reference.System("123"));
    EXPECT_EQ(state_.random.seed, reference.seed());
  }
}

TEST_F(GeneratorTest, SecondEarthLikeWorldBecomesAirless) {
  // A single K5 star has two temperate orbits, 3 and 4; one-star odds keep both occupied.
  const auto seeds = SeedsWith(4, 99, 100, 66, 80, 400);
  int earthLikeInThree = 0;
  for (std::uint32_t seed : seeds) {
    const std::string r = SystemFromSeed(seed);
    ASSERT_EQ(r.substr(3, 2), "K5");
    if (Slot(r, 3) != "1 ") continue;
    ++earthLikeInThree;
    EXPECT_EQ(Slot(r, 4), "3 ") << r;
  }
  // Seeds without an earth-like world in orbit 3 are skipped above; this minimum keeps the test
  // from passing with hardly any case checked.
  EXPECT_GE(earthLikeInThree, 50);
}

TEST_F(GeneratorTest, WholeRecordInTheCellIsRebuiltFromItsDigits) {
  const std::string fresh = SystemFromSeed(4242);
  // The old text has the full 39 characters, with 9 in every orbit. Equal results show that
  // nothing beyond its three digits carries over.
  const std::string again = SystemFromSeed(4242, "123*\x20" + std::string(34, '9'));
  EXPECT_EQ(again, fresh);
  EXPECT_EQ(again.size(), 39u);
}

TEST_F(GeneratorTest, PassOverAnEmptySectorGeneratesNothing) {
  for (auto& cell : state_.grid.cells) cell = "   ";
  state_.systemCount = 0;
  state_.random.seed = 99;
  state_.mainMode = kModeGenerate;
  RunGridPass(state_);
  // An unchanged seed proves that not a single number was drawn, not even for a picture.
  EXPECT_EQ(state_.random.seed, 99u);
  EXPECT_EQ(host_.waits, 1);  // only the closing key
  EXPECT_EQ(CountSystems(state_.grid), 0);

  state_.mainMode = kModeScan;  // a scan of no sector only warns
  RunGridPass(state_);
  EXPECT_EQ(state_.random.seed, 99u);
  EXPECT_EQ(CountSystems(state_.grid), 0);
}

TEST_F(GeneratorTest, ScanRedrawsWithoutChangingRecords) {
  // A sector must exist before the scan. The seed is not compared afterwards, because drawing may
  // take numbers of its own, as the dust cloud does.
  state_.random.seed = 777;
  GenerateSector();
  const auto before = state_.grid.cells;
  state_.mainMode = kModeScan;
  RunGridPass(state_);
  EXPECT_EQ(state_.grid.cells, before);
}

TEST_F(GeneratorTest, PlacementRewritesEveryCell) {
  // The filler is neither blank nor three characters long, so a cell that placement skipped would
  // fail the length check below.
  for (auto& cell : state_.grid.cells) cell = "999G0";
  state_.random.seed = 5;
  PlaceSystems(state_, ChartDisplay());
  int count = 0;
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      const std::string cell = state_.grid.At(x, y).str();
      if (cell == "   ") continue;
      ++count;
      ASSERT_EQ(cell.size(), 3u);
      EXPECT_EQ(cell[0], '0' + x);
      EXPECT_EQ(cell[1], '0' + y);
    }
  }
  EXPECT_EQ(state_.systemCount, count);
  // Placement takes 100 draws for the 100 cells, however many systems result. Another number would
  // shift every draw after it and so change all the generated records.
  EXPECT_EQ(DrawsBetween(5, state_.random.seed), 100);
}

}  // namespace
}  // namespace sw

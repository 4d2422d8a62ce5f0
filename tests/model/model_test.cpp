/*
 * Pins the rules of the model that other code builds on: when a grid cell counts as a system, how
 * a record's characters are laid out, how star codes turn into drawing sizes, and which exact
 * figures the random source gives. The random tests compare seeds as well as results, because one
 * step too many or too few changes every later draw. Clock-dependent values come from a virtual
 * moment, so they repeat.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/program_state.h"
#include "model/random_source.h"
#include "model/sector.h"
#include "model/stars.h"
#include "platform/clock.h"
#include "platform/pc.h"

namespace sw {
namespace {

TEST(SectorGrid, SystemPresenceFollowsTextOrder) {
  struct Case {
    std::string text;
    bool present;
  };
  // The answers match a text that sorts after a lone "!": "! " is longer and so comes after it,
  // while "  0" starts with a blank and comes before.
  const Case cases[] = {{"", false},  {"   ", false}, {"!", false},   {"!a", true},
                        {"! ", true}, {"000", true},  {"  0", false}, {"\x7f", true}};
  SectorGrid grid;
  for (const Case& c : cases) {
    grid.At(3, 4) = c.text;
    EXPECT_EQ(IsSystemPresent(grid, 3, 4), c.present) << '"' << c.text << '"';
  }
  // All the cases went into the same cell, which now holds the last one.
  EXPECT_EQ(CountSystems(grid), 1);
}

TEST(SectorGrid, XIsTheMajorIndex) {
  SectorGrid grid;
  grid.At(1, 0) = "100";
  // Ten cells lie between one x and the next, so (1, 0) is index 10.
  EXPECT_EQ(grid.cells[10].str(), "100");
}

// Positions count from 1. Slot k takes the two characters from position 4 + 2k, so slot 17 is at
// 38 and 39, and the restriction mark follows at 40.
TEST(SystemRecord, CapacityRestrictionAndSlots) {
  const std::string base = "123G0" + std::string(34, ' ');  // 39 characters
  SystemRecord record = base;
  EXPECT_FALSE(IsRestricted(record));
  record = base + "*";
  EXPECT_TRUE(IsRestricted(record));
  record = base + " ";
  EXPECT_FALSE(IsRestricted(record));
  // Text past the 40th character is cut off, which leaves the mark in its place.
  record = base + "*EXTRA";
  EXPECT_EQ(record.size(), 40u);
  EXPECT_TRUE(IsRestricted(record));

  EXPECT_EQ(Slot(record, 0), "G0");
  SetSlot(record, 17, "9 ");
  EXPECT_EQ(record.At(38), '9');
  EXPECT_EQ(SlotKind(record, 17), '9');
  SystemRecord shortRecord = "555";
  EXPECT_EQ(Slot(shortRecord, 3), "  ");
  // Slot 1 starts at position 6, so the three-character record is first filled with blanks at 4
  // and 5.
  SetSlot(shortRecord, 1, "1 ");
  EXPECT_EQ(shortRecord.str(), "555  1 ");
}

TEST(SystemRecord, ComparesByUnsignedCharacterCode) {
  EXPECT_LT(SystemRecord("ab"), SystemRecord("abc"));
  // As a signed char \xe0 would be negative and sort before "a".
  EXPECT_LT(SystemRecord("a"), SystemRecord("\xe0"));
}

TEST(Stars, LoadStarProperties) {
  CurrentStar star;
  star.starCode = "DG";
  LoadStarProperties(star);
  EXPECT_DOUBLE_EQ(star.radius, 0.012);
  EXPECT_EQ(star.drawRadius, 0);
  star.starCode = "B0";
  LoadStarProperties(star);
  EXPECT_EQ(star.drawRadius, 10);
  EXPECT_DOUBLE_EQ(star.luminosity, 56000);
  star.starCode = "B5";
  LoadStarProperties(star);
  EXPECT_EQ(star.drawRadius, 4);
  // An unknown code keeps the properties and recomputes drawRadius from them.
  star.starCode = "( ";
  // A planted wrong value shows that the radius is worked out again even though the code is
  // unknown.
  star.drawRadius = 99;
  LoadStarProperties(star);
  EXPECT_DOUBLE_EQ(star.mass, 6.5);
  EXPECT_EQ(star.drawRadius, 4);
}

TEST(Stars, DrawRadiusOfEveryCode) {
  // In the order of StarTypeCodes: a change of order or a new code there needs the same change
  // here.
  const int expected[kStarTypeCount] = {10, 4, 3, 2, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0};
  for (int i = 0; i < kStarTypeCount; ++i) {
    CurrentStar star;
    star.starCode = StarTypeCodes[i].code;
    LoadStarProperties(star);
    EXPECT_EQ(star.drawRadius, expected[i]) << StarTypeCodes[i].code;
  }
  CurrentStar half;  // halves go to the even neighbour
  half.radius = 2.5;
  LoadStarProperties(half);
  EXPECT_EQ(half.drawRadius, 2);
}

TEST(RandomSource, FiguresFromSeedZero) {
  RandomSource random;
  random.Step();
  EXPECT_EQ(random.seed, 1u);
  random.Step();
  EXPECT_EQ(random.seed, 134775814u);

  random.seed = 0;
  EXPECT_EQ(random.RandomInt(100), 0);
  // The seed is now 134775814, whose upper sixteen bits are 2056; the remainder by 100 is 56.
  EXPECT_EQ(random.RandomInt(100), 56);

  random.seed = 0;
  // A range of 0 gives 0 without a division, yet still uses up one step, as a range of 1 does.
  EXPECT_EQ(random.RandomInt(0), 0);
  EXPECT_EQ(random.seed, 1u);
  EXPECT_EQ(random.RandomInt(1), 0);
  EXPECT_EQ(random.seed, 134775814u);
}

TEST(RandomSource, SkipLeavesTheSeedThatSteppingWould) {
  for (const std::uint32_t start : {0u, 1u, 123276589u, 0xFFFFFFFFu}) {
    for (const std::uint32_t steps : {0u, 1u, 2u, 3u, 100u, 1023u, 65537u}) {
      RandomSource stepped{start}, skipped{start};
      for (std::uint32_t i = 0; i < steps; ++i) stepped.Step();
      skipped.Skip(steps);
      EXPECT_EQ(skipped.seed, stepped.seed) << start << " + " << steps;
    }
  }
}

TEST(RandomSource, RandomRealIsMagnitudeOverTwoToThe31) {
  RandomSource random;
  // The seed that steps to 2^32 - 1 is (2^32 - 2) / 134775813 mod 2^32; find it by inverse.
  const std::uint32_t inverse = [] {
    std::uint32_t x = 1;  // Newton iteration for the inverse of an odd number mod 2^32
    // The first guess is right in the lowest bit and each round doubles the correct bits: 2, 4, 8,
    // 16, 32.
    for (int i = 0; i < 5; ++i) x *= 2u - 134775813u * x;
    return x;
  }();
  // A step multiplies and adds 1, so the seed before a wanted one is (wanted - 1) times the
  // inverse.
  random.seed = (0xFFFFFFFFu - 1u) * inverse;
  EXPECT_DOUBLE_EQ(random.RandomReal(), 1.0 / 2147483648.0);
  random.seed = (0x80000000u - 1u) * inverse;
  // The top of the range is reached: a caller cannot count on a result below 1.
  EXPECT_EQ(random.RandomReal(), 1.0);
  random.seed = (0u - 1u) * inverse;
  EXPECT_EQ(random.RandomReal(), 0.0);
}

TEST(RandomSource, SeedFromClock) {
  NullHost host;
  Pc pc(host);
  DateTime moment;
  moment.hour = 13;
  moment.minute = 45;
  moment.second = 7;
  moment.hundredths = 89;
  pc.clock.UseVirtual(moment);
  RandomSource random;
  random.SeedFromClock(pc.clock);
  EXPECT_EQ(random.seed, 123276589u);
  // One byte for each part of the time: 07 seconds, 59 (89) hundredths, 0D (13) hours, 2D (45)
  // minutes.
  EXPECT_EQ(random.seed, 0x07590D2Du);
}

TEST(ProgramState, InitialValuesAndReadCellZ) {
  NullHost host;
  Pc pc(host);
  ProgramState state(pc);
  EXPECT_TRUE(state.beepOn);
  EXPECT_EQ(state.beepTone, 400);
  EXPECT_EQ(state.displayPalette, DisplayPalette::NotSelected);
  EXPECT_EQ(state.mapPrinterType, 3);
  EXPECT_EQ(state.ReportMode, ReportKind::Interactive);
  EXPECT_EQ(state.random.seed, 0u);
  state.cellX = 2;
  state.cellY = 7;
  state.grid.At(2, 7) = "275G0";
  ReadCellZ(state);
  // The third character of "275G0" is the z digit; a blank there reads as 0.
  EXPECT_EQ(state.cellZ, 5);
  state.grid.At(2, 7) = "   ";
  ReadCellZ(state);
  EXPECT_EQ(state.cellZ, 0);
}

}  // namespace
}  // namespace sw

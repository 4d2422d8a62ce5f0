/*
 * Checks the picture parts and their drawing tools one at a time: how many random draws each
 * makes, which pixels it leaves and what values it stores in state.zoom and state.currentStar.
 * Tests that depend on chance set state.random.seed, run one call and compare seeds, since
 * StepsBetween turns two seeds into a count of draws. Several tests set ReportMode to Printed,
 * which leaves the draws that decide a body's data and drops those made for the screen. Others
 * stay on the graphics screen and read points back.
 */
#include <gtest/gtest.h>

#include <string>

#include "../zoom/zoom_fixture.h"
#include "console/console.h"
#include "model/program_state.h"
#include "pictures/belt_pictures.h"
#include "pictures/picture_tools.h"
#include "pictures/planet_pictures.h"
#include "pictures/star_pictures.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "zoom/panels.h"
#include "zoom/zoom_steps.h"

namespace sw::test {
namespace {

// Starts each test on the graphics screen with the picture area as current window, so the points
// given to Point and ReadPoint count from that area's top left corner.
class PictureTest : public ZoomTest {
 protected:
  void SetUp() override {
    EnterGraphicsScreen(state);
    SetPictureArea();
  }
  void SetPictureArea() {
    pc.graphics.SetWindow(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom);
  }
  Graphics& g() { return pc.graphics; }
};

TEST_F(PictureTest, SpeckleDrawsOnlyOverItsTargetColourUnlessItSmudges) {
  state.random.seed = 1;
  Speckle(state, 2, 1, 3, 220);  // no pixel of colour 1 in a cleared window
  EXPECT_EQ(state.random.seed, 1u);
  // Colour 5 takes one draw for each of the 31 columns up to 30 in 101 rows, 3131 in all, although
  // no pixel has the target colour. The count can start from seed 1 because the call before left
  // the seed alone.
  Speckle(state, 5, 1, 3, 30);
  EXPECT_EQ(StepsBetween(1, state.random.seed), 31 * 101);
}

TEST_F(PictureTest, ColonyPlacementWithoutColoniesDrawsNothing) {
  ResetBodySurvey(state);
  state.random.seed = 4;
  PlaceColonies(state, 0);
  EXPECT_EQ(state.random.seed, 4u);
}

TEST_F(PictureTest, ColonySearchGivesUpWhereNoPixelHasTheColour) {
  ResetBodySurvey(state);
  state.zoom.humanColonies = 1;
  state.random.seed = 4;
  PlaceColonies(state, 3);  // the cleared area has no colour 3
  // One colony that finds no place costs 3 * kSearchTries draws, and then the search ends by
  // itself instead of looping for ever.
  EXPECT_EQ(StepsBetween(4, state.random.seed, 3 * kSearchTries + 1), 3 * kSearchTries);
}

TEST_F(PictureTest, ColonyMarkersAreToldApartOnMonochromeScreens) {
  struct Case {
    DisplayPalette palette;
    int kind;
    int centre;
  };
  // Kind 2 has an empty centre on Mono1 but a filled one in colour, while kind 1 on Mono2 keeps
  // its centre. The point beside the centre has the colour of the kind in all three cases.
  for (const Case& c : {Case{DisplayPalette::Mono1, 2, 0}, Case{DisplayPalette::Colour, 2, 2},
                        Case{DisplayPalette::Mono2, 1, 1}}) {
    g().ClearWindow();
    state.displayPalette = c.palette;
    DrawColonyMarker(state, 50, 50, c.kind);
    EXPECT_EQ(g().ReadPoint(50, 50), c.centre);
    EXPECT_EQ(g().ReadPoint(52, 52), 0);
    EXPECT_EQ(g().ReadPoint(51, 49), c.kind);
  }
}

TEST_F(PictureTest, BlobOfRadiusZero) {
  // The ground is colour 2, so the zeros read round the centre must come from the blob's own dark
  // edge and not from a cleared window.
  g().FillWindow(2);
  DrawBlob(state, 20, 20, 0);
  EXPECT_EQ(g().ReadPoint(20, 20), 3);
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    EXPECT_EQ(g().ReadPoint(20 + dx, 20 + dy), 0);
  }
}

TEST_F(PictureTest, DrawRadiusForPictures) {
  struct Case {
    const char* slot;
    int radius;
  };
  for (const Case& c : {Case{"G0", 1}, Case{"B0", 10}, Case{"B5", 4}, Case{"A5", 2}, Case{"F0", 1},
                        Case{"*\x0a", 1}, Case{"DG", 1}}) {
    // Slot 0 begins at index 3 of the record, so three filler characters stand before the code.
    state.workRecord = std::string("000") + c.slot;
    SetDrawRadiusForSlot(state, 0);
    EXPECT_EQ(state.currentStar.drawRadius, c.radius) << c.slot;
    EXPECT_EQ(state.currentStar.starCode.str(), c.slot);
  }
}

TEST_F(PictureTest, SavedPictureComesBack) {
  g().FillWindow(1);
  // A mark in the last row shows that the picture is saved down to its bottom edge.
  g().Point(0, 99, 3);
  SavePicture(state);
  EXPECT_EQ(state.zoom.pictureBuffer.size(), 5506u);
  g().ClearWindow();
  // Leaves a small window current, so the test passes only if RestorePicture sets the picture area
  // again itself.
  g().SetWindow(0, 0, 10, 10);
  RestorePicture(state);
  EXPECT_EQ(g().WindowLeft(), kPictureLeft);
  EXPECT_EQ(g().ReadPoint(0, 99), 3);
  EXPECT_EQ(g().ReadPoint(5, 5), 1);
}

// A body's values come from its data part alone: the same seed gives the same values whether
// the picture is drawn or not.
TEST_F(PictureTest, DataIsTheSameOnScreenAndOnPaper) {
  const std::string record = "000G5" + std::string(34, ' ');
  for (char symbol : std::string("0123456789QRSG*()")) {
    for (std::uint32_t seed : {3u, 1000u}) {
      ZoomState values[2];
      double temperatures[2];
      for (int mode = 0; mode < 2; ++mode) {
        state.ReportMode = mode == 0 ? ReportKind::Interactive : ReportKind::Printed;
        // Starts from fresh values in both modes; otherwise a value left by the first run could
        // hide one that the second run failed to set.
        state.zoom = ZoomState{};
        state.workRecord = record;
        // SetAt counts from 1, so position 4 is the first character after "000". A pair also needs
        // its second character, set on the next line.
        state.workRecord.SetAt(4, symbol == 'G' ? 'G' : symbol);
        if (symbol == '*') state.workRecord.SetAt(5, '\x14');
        state.zoom.zoomSlot =
            symbol == 'G' || symbol == '*' || symbol == '(' || symbol == ')' ? 0 : 4;
        state.zoom.slotSymbol = symbol;
        state.zoom.slotDigit = symbol >= '0' && symbol <= '9' ? symbol - '0' : 0;
        state.zoom.totalMass = 0.94;
        state.currentStar.starCode = "G5";
        LoadStarProperties(state.currentStar);
        // Set again for each run because a picture may change it, as ProtostarPicture does, and
        // the two results are compared below.
        state.currentStar.surfaceTemperature = 280;
        state.random.seed = seed;
        g().SetWindow(0, 0, 319, 199);
        g().ClearWindow();
        SetPictureArea();
        RollBody(state);
        values[mode] = state.zoom;
        temperatures[mode] = state.currentStar.surfaceTemperature;
      }
      const ZoomState &a = values[0], &b = values[1];
      EXPECT_EQ(a.bodyGravity, b.bodyGravity) << symbol;
      EXPECT_EQ(a.bodyPressure, b.bodyPressure) << symbol;
      EXPECT_EQ(a.gasPercent, b.gasPercent) << symbol;
      EXPECT_EQ(a.axialTilt, b.axialTilt) << symbol;
      EXPECT_EQ(a.lifeLevel, b.lifeLevel) << symbol;
      EXPECT_EQ(a.techLevel, b.techLevel) << symbol;
      EXPECT_EQ(a.humanColonies, b.humanColonies) << symbol;
      EXPECT_EQ(a.alienColonies, b.alienColonies) << symbol;
      EXPECT_EQ(a.nativeColonies, b.nativeColonies) << symbol;
      EXPECT_EQ(a.moonSize, b.moonSize) << symbol;
      EXPECT_EQ(a.moonColonies, b.moonColonies) << symbol;
      EXPECT_EQ(a.ringWidth, b.ringWidth) << symbol;
      EXPECT_EQ(a.totalMass, b.totalMass) << symbol;
      EXPECT_EQ(temperatures[0], temperatures[1]) << symbol;
    }
  }
}

TEST_F(PictureTest, DataDrawsOfBeltsAndClouds) {
  state.ReportMode = ReportKind::Printed;
  state.random.seed = 50;
  AsteroidBeltPicture(state);
  // The belt takes six data draws and the cloud one. Another count would shift the random values
  // of whatever is rolled next.
  EXPECT_EQ(StepsBetween(50, state.random.seed), 6);
  state.random.seed = 50;
  DustCloudPicture(state);
  EXPECT_EQ(StepsBetween(50, state.random.seed), 1);
  EXPECT_EQ(state.zoom.bodyGravity, 0);
}

TEST_F(PictureTest, SmallWorldsMoonsAndAirByTemperature) {
  state.ReportMode = ReportKind::Printed;
  state.zoom.slotSymbol = '4';
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    for (double t : {100.0, 1000.0, 300.0, 150.0}) {
      ResetBodySurvey(state);
      state.currentStar.surfaceTemperature = t;
      state.random.seed = seed;
      SmallWorldPicture(state);
      const ZoomState& z = state.zoom;
      // At 100 and at 1000 degrees no seed gives a moon, so each slot keeps -1. Moons at 150 and
      // 300 are left unchecked.
      if (t == 100 || t == 1000) {
        for (int m : z.moonSize) {
          EXPECT_EQ(m, -1);
        }
      }
      int sum = 0;
      for (int p : z.gasPercent) sum += p;
      // The limit is exclusive: at 300 the world already has no gases and no pressure, while at
      // 100 and 150 the shares add up to exactly 100.
      if (t < 300) {
        EXPECT_EQ(sum, 100);
      } else {
        EXPECT_EQ(sum, 0);
        EXPECT_EQ(z.bodyPressure, 0);
      }
      EXPECT_EQ(z.nativeColonies, z.techLevel);
    }
  }
}

TEST_F(PictureTest, GasGiantMoonSlotsAndTilt) {
  state.ReportMode = ReportKind::Printed;
  for (int d : {6, 9}) {
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
      ResetBodySurvey(state);
      state.random.seed = seed;
      GasGiantPicture(state, d);
      for (int i = 0; i < kMoonCount; ++i) {
        // Moons may stand only in slots d to 2 * d, for example 6 to 12 when d is 6; the slots
        // outside keep -1.
        if (i < d || i > 2 * d) {
          EXPECT_EQ(state.zoom.moonSize[static_cast<std::size_t>(i)], -1);
        }
      }
      // A tilt is either at most 18 or a multiple of ten: 17 and 40 pass, 25 does not.
      EXPECT_TRUE(state.zoom.axialTilt <= 18 || state.zoom.axialTilt % 10 == 0);
      EXPECT_EQ(state.zoom.gasPercent[0] + state.zoom.gasPercent[1], 100);
    }
  }
}

TEST_F(PictureTest, StarsAreDrawnToScale) {
  struct Case {
    const char* code;
    int scale, pixels;
  };
  // The pixel radius is the star's radius times the scale, cut to a whole number: 280 x 0.012 =
  // 3.36 gives 3 for DG. DG must stay last, because the check after the loop reads the seed it
  // left.
  for (const Case& c : {Case{"G0", 14, 14}, Case{"M9", 140, 28}, Case{"DG", 280, 3}}) {
    state.workRecord = std::string("000") + c.code;
    state.zoom.zoomSlot = 0;
    // StarPicture can leave a panel's window current, so the picture area is set before clearing.
    SetPictureArea();
    g().ClearWindow();
    state.random.seed = 8;
    StarPicture(state);
    EXPECT_EQ(state.zoom.pictureScale, c.scale) << c.code;
    EXPECT_EQ(state.zoom.starPixelRadius, c.pixels) << c.code;
  }
  // A degenerate dwarf makes no speckle draws: only those of the tilt panel's drawing remain.
  EXPECT_EQ(StepsBetween(8, state.random.seed), 0);
}

TEST_F(PictureTest, BinaryPairStarsFromTheSlotCharacter) {
  state.ReportMode = ReportKind::Printed;
  state.workRecord = "000*\x0a";
  state.zoom.zoomSlot = 0;
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    state.random.seed = seed;
    BinaryPairPicture(state);
    // The slot character alone fixes both codes, so they hold for every seed, and the total mass
    // is the sum of the two stars, 3.689.
    const auto& pair = state.zoom.pairStars;
    EXPECT_EQ(pair[0].code.str(), "A0");
    EXPECT_EQ(pair[1].code.str(), "M0");
    EXPECT_GE(pair[0].hydrogenShare, 80);
    EXPECT_LE(pair[1].hydrogenShare, 89);
    EXPECT_EQ(pair[1].heliumShare, 100 - pair[1].hydrogenShare);
    EXPECT_DOUBLE_EQ(state.zoom.totalMass, 3.2 + 0.489);
    EXPECT_EQ(pair[0].displacement, 3);
  }
}

TEST_F(PictureTest, ProtostarTemperatureFollowsItsOwnCloud) {
  state.ReportMode = ReportKind::Printed;
  double temperatures[2];
  // Leaves a different old cloud size before each run; with the same seed, neither may affect the
  // temperature.
  for (int previousCloud : {0, 120}) {
    state.zoom.cloudSize = previousCloud;
    state.random.seed = 31;
    ProtostarPicture(state);
    temperatures[previousCloud ? 1 : 0] = state.currentStar.surfaceTemperature;
    // Replays the picture's first draw from the same seed. That draw scales the temperature with
    // the new cloud size: size 50 and a draw of 0.5 would give 5000 + 100 * 50 * 0.5 = 7500.
    RandomSource first;
    first.seed = 31;
    EXPECT_DOUBLE_EQ(state.currentStar.surfaceTemperature,
                     5000 + 100 * state.zoom.cloudSize * first.RandomReal());
    EXPECT_GE(state.zoom.cloudSize, 50);
    EXPECT_LE(state.zoom.cloudSize, 149);
  }
  EXPECT_EQ(temperatures[0], temperatures[1]);
}

TEST_F(PictureTest, BlackHoleDiscIsAtMostSevenPixels) {
  for (std::uint32_t seed : {1u, 99u, 5000u}) {
    state.random.seed = seed;
    SetPictureArea();
    BlackHolePicture(state);
    EXPECT_LE(state.zoom.starPixelRadius, 7);
    EXPECT_DOUBLE_EQ(state.currentStar.luminosity, 0.0001);
    // The hole is the system's only mass here, so the total must equal the mass just rolled, with
    // nothing kept from the previous seed.
    EXPECT_DOUBLE_EQ(state.zoom.totalMass, state.currentStar.mass);
  }
}

}  // namespace
}  // namespace sw::test

#include "sectorview/sector_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics_picture.h"
#include "model/program_state.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "reference_picture.h"
#include "scripted_host.h"

namespace sw {
namespace {

std::string Arrow(char code) {
  return std::string("\x1b") + code;
}
const std::string kUp = Arrow(kExtendedUp), kDown = Arrow(kExtendedDown),
                  kLeft = Arrow(kExtendedLeft), kRight = Arrow(kExtendedRight), kEnter = "\r";

class SectorView : public ::testing::Test {
 protected:
  SectorView() {
    state.displayPalette = DisplayPalette::Colour;
    state.beepOn = false;
  }

  int Pixel(int x, int y) const { return pc.graphics.RawPixel(x, y); }
  // A pixel of the strip, in the strip window's coordinates (one row below the screen's).
  int StripPixel(int x, int y) const { return pc.graphics.RawPixel(x, y + 1); }

  void PlaceSystem(int x, int y, int z, const std::string& slots) {
    state.grid.At(x, y) = std::string{char('0' + x), char('0' + y), char('0' + z)} + slots;
    state.systemCount = CountSystems(state.grid);
  }
  // The strip of the record "000" followed by the given slots.
  void DrawStripOf(const std::string& slots) {
    state.cellX = state.cellY = state.cellZ = 0;
    state.grid.At(0, 0) = "000" + slots;
    DrawSystemStrip(state);
  }
  // The chart with the marker of every system, as the map view draws it before its cursor.
  void DrawChartWithMarkers() {
    DrawSectorChart(state);
    DrawAllMarkers(state);
  }
  std::vector<std::uint8_t> ChartRows() const {
    const auto& pixels = pc.graphics.Pixels();
    return {pixels.begin() + 33 * kScreenWidth, pixels.end()};
  }

  test::ScriptedHost host;
  Pc pc{host};
  ProgramState state{pc};
};

TEST_F(SectorView, ChartWallsFloorAndAxisLabels) {
  DrawSectorChart(state);
  EXPECT_EQ(pc.console.GraphicsTextCell(8, 0), 'S');
  struct Case {
    int x, y, colour;
  };
  const Case cases[] = {
      {10, 195, 1},  {10, 105, 1},  {60, 150, 1},   // left wall uprights, both ends
      {290, 145, 1}, {190, 195, 1}, {200, 195, 0},  // floor lines between the y rows
      {111, 55, 1},  {111, 145, 1}, {10, 194, 1},   // back wall upright and left wall
      {290, 55, 1},  {291, 54, 0},  {291, 145, 1},  // back wall's top corner
      {11, 95, 3},   {12, 95, 3},   {13, 95, 3},    // y label 9 at (10, 95), top row
      {4, 108, 2},   {4, 190, 2},                   // z labels 9 and 0 at the left
      {124, 49, 1},  {125, 50, 0},  {126, 50, 1},   // x label 0 at (123, 49): a hollow 0
      {286, 49, 1},  {123, 49, 0},                  // x label 9; glyph column 0 stays blank
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
  }
}

TEST_F(SectorView, MarkerFillsTheFloorCellAndStandsTheDiscOnItsStalk) {
  DrawSectorChart(state);
  state.cellX = 4;
  state.cellY = 5;
  state.cellZ = 6;
  DrawSystemMarker(state);
  const int px = 139, base = 172, top = 112;
  EXPECT_EQ(Pixel(px + 3, base), 3);  // floor cell
  EXPECT_EQ(Pixel(px - 3, base), 3);
  EXPECT_EQ(Pixel(px, base), 2);  // stalk from the floor point up to the disc
  EXPECT_EQ(Pixel(px, base - 30), 2);
  EXPECT_EQ(Pixel(px, top + 3), 2);
  EXPECT_EQ(Pixel(px, top - 3), 2);  // disc: ring in 2, filled with 3
  EXPECT_EQ(Pixel(px + 3, top), 2);
  EXPECT_EQ(Pixel(px, top), 3);
  EXPECT_EQ(Pixel(px + 1, top - 1), 3);
  EXPECT_EQ(Pixel(px + 5, top), 0);
  EXPECT_EQ(Pixel(px + 20, base), 0);  // the neighbouring floor cell is untouched
}

TEST_F(SectorView, MarkerAtHeightZeroIsCentredOnItsFloorPoint) {
  DrawSectorChart(state);
  state.cellX = 0;
  state.cellY = 0;
  state.cellZ = 0;
  DrawSystemMarker(state);
  EXPECT_EQ(Pixel(117, 147), 3);
  EXPECT_EQ(Pixel(117, 144), 2);
  EXPECT_EQ(Pixel(117, 150), 2);
}

TEST_F(SectorView, StripDecodingCountsStars) {
  struct Case {
    std::string slots;
    int starCount;
  };
  const Case cases[] = {
      {std::string("*") + char(10), 2},
      {"*~", 2},
      {"( ", 3},
      {") ", 2},
      {"G0", 1},
      {"G0  K5", 2},
      {"G0M0M5", 3},
      {"G0  K5    3 0 S ", 2},
      {"T N ", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    state.starCount = 7;
    DrawStripOf(c.slots);
    EXPECT_EQ(state.starCount, c.starCount) << c.slots;
    EXPECT_EQ(state.workRecord.str(), "000" + c.slots);
  }
}

TEST_F(SectorView, UnknownSlotSymbolsDrawNothing) {
  DrawStripOf("");
  const auto blank = pc.graphics.Pixels();
  DrawStripOf("T N V a !");
  EXPECT_EQ(pc.graphics.Pixels(), blank);
  EXPECT_EQ(StripPixel(0, 10), 2);  // the frame
  EXPECT_EQ(StripPixel(319, 10), 2);
  EXPECT_EQ(Pixel(100, 0), 2);
  EXPECT_EQ(Pixel(100, 32), 2);
  EXPECT_EQ(StripPixel(3, 24), 1);  // x digit 0 in colour 1, y in 3, z in 2
  EXPECT_EQ(StripPixel(8, 24), 3);
  EXPECT_EQ(StripPixel(13, 24), 2);
}

TEST_F(SectorView, PrimaryStarSizeFollowsItsType) {
  DrawStripOf("B0");
  EXPECT_EQ(state.currentStar.drawRadius, 10);
  EXPECT_EQ(StripPixel(15, 15), 3);
  EXPECT_EQ(StripPixel(14, 15), 2);
  EXPECT_EQ(StripPixel(5, 15), 2);
  DrawStripOf("M5");
  EXPECT_EQ(state.currentStar.drawRadius, 0);
  EXPECT_EQ(StripPixel(6, 15), 3);  // radius 0 draws as radius 1
  EXPECT_EQ(StripPixel(5, 15), 2);
  EXPECT_EQ(StripPixel(7, 15), 0);
}

TEST_F(SectorView, ARecordOfFiveCharactersDrawsOnlyItsCentre) {
  DrawStripOf("G0");
  const auto star = pc.graphics.Pixels();
  state.grid.At(0, 0) = "000G0";
  DrawSystemStrip(state);
  EXPECT_EQ(pc.graphics.Pixels(), star);
  DrawStripOf("G0  ");
  EXPECT_EQ(pc.graphics.Pixels(), star);
}

TEST_F(SectorView, OrbitsAndPlanetSymbols) {
  DrawStripOf("G06 9 ");             // gas giant in orbit 1, ringed giant in orbit 2
  EXPECT_EQ(StripPixel(22, 15), 2);  // band across the giant at s + 5 = 22
  EXPECT_EQ(StripPixel(22, 13), 3);  // body
  EXPECT_EQ(StripPixel(22, 12), 2);  // rim
  EXPECT_EQ(StripPixel(32, 11), 1);  // ring of orbit 2 from (s - 2, 11)
  EXPECT_EQ(StripPixel(46, 19), 1);  // to (s + 12, 19), across the giant's centre
  EXPECT_EQ(StripPixel(39, 15), 1);
  EXPECT_EQ(StripPixel(36, 15), 2);  // the giant's band
}

TEST_F(SectorView, SmallPlanetsCarryMonoBars) {
  struct Case {
    DisplayPalette palette;
    char digit;
    int barRow;  // 0: no bar
    int colour;
  };
  const Case cases[] = {
      {DisplayPalette::Mono1, '1', 14, 1}, {DisplayPalette::Mono2, '2', 15, 2},
      {DisplayPalette::Mono1, '3', 16, 3}, {DisplayPalette::NotSelected, '5', 16, 3},
      {DisplayPalette::Colour, '1', 0, 1}, {DisplayPalette::Colour, '4', 0, 3},
  };
  for (const Case& c : cases) {
    state.displayPalette = c.palette;
    DrawStripOf(std::string("G0") + c.digit + " ");
    const int cx = 22;  // orbit 1: s + 5
    EXPECT_EQ(state.planetType, c.colour) << c.digit;
    for (int row = 13; row <= 17; ++row) {
      const int expected = row == c.barRow ? 0 : c.colour;
      EXPECT_EQ(StripPixel(cx, row), expected) << c.digit << " row " << row;
    }
  }
}

TEST_F(SectorView, AsteroidsAreThreeDotsInAGapOfTheOrbit) {
  DrawStripOf("G00 ");
  EXPECT_EQ(StripPixel(22, 13), 2);
  EXPECT_EQ(StripPixel(22, 14), 0);
  EXPECT_EQ(StripPixel(22, 15), 2);
  EXPECT_EQ(StripPixel(22, 17), 2);
  EXPECT_EQ(StripPixel(21, 15), 0);  // the gap
}

TEST_F(SectorView, CompanionStarSitsOnItsOrbit) {
  DrawStripOf("G0  K5");  // K5 in orbit 2: s = 34, radius 1
  EXPECT_EQ(StripPixel(39, 15), 2);
  EXPECT_EQ(StripPixel(40, 15), 3);
  EXPECT_EQ(StripPixel(41, 15), 0);  // the black ring of radius 2 cuts the orbit
}

TEST_F(SectorView, RingworldAtmosphereColoursItsRing) {
  DrawStripOf("G0    R ");  // orbit 3: s = 51, ring circles of radius 51, 52 and 53
  EXPECT_EQ(StripPixel(56, 15), 1);
  EXPECT_EQ(StripPixel(57, 15), 1);
  EXPECT_EQ(StripPixel(58, 15), 3);
  EXPECT_EQ(StripPixel(22, 15), 0);  // the inner circle of radius s div 3 = 17, cut at row 15
  DrawStripOf("G0    Q ");
  EXPECT_EQ(StripPixel(56, 15), 2);
  EXPECT_EQ(StripPixel(57, 15), 2);
  EXPECT_EQ(StripPixel(58, 15), 3);
}

TEST_F(SectorView, DustCloudMakesExactlyOneHundredDraws) {
  state.random.seed = 12345;
  RandomSource expected = state.random;
  for (int i = 0; i < 100; ++i) expected.Step();
  DrawStripOf("G0    S ");  // orbit 3: s = 51
  EXPECT_EQ(state.random.seed, expected.seed);
  int points = 0;
  for (int y = 0; y < 31; ++y) {
    for (int x = 54; x <= 58; ++x) points += StripPixel(x, y) == 3 ? 1 : 0;
  }
  EXPECT_GT(points, 10);
  for (int x = 50; x <= 62; ++x) {  // columns s + 3 to s + 7, rows 3 to 28 only
    for (int y = 0; y < 31; ++y) {
      if (x < 54 || x > 58 || y < 3 || y > 28) {
        EXPECT_NE(StripPixel(x, y), 3) << x << "," << y;
      }
    }
  }

  const std::uint32_t before = state.random.seed;
  DrawStripOf("G0  K53 6 9 0 R Q ");
  EXPECT_EQ(state.random.seed, before);  // no other symbol draws
}

TEST_F(SectorView, DustCloudPointsFollowTheDrawOrder) {
  state.random.seed = 777;
  RandomSource reference = state.random;
  DrawStripOf("G0        S ");  // orbit 5: s = 85
  for (int i = 0; i < 50; ++i) {
    const int x = 85 + 7 - reference.RandomInt(5);
    const int y = 28 - reference.RandomInt(26);
    EXPECT_EQ(StripPixel(x, y), 3) << i;
  }
}

// The map view, driven by a script of keys: the first key answers "Press a key to start".
class MapView : public SectorView {
 protected:
  void Run(std::vector<std::string> keys) {
    host.keys.assign(keys.begin(), keys.end());
    ViewSector(state);
    EXPECT_TRUE(host.keys.empty());
  }
};

TEST_F(MapView, ArrowKeysStopAtTheGridsEdges) {
  PlaceSystem(4, 4, 2, "G0");
  struct Case {
    std::vector<std::string> moves;
    int x, y;
  };
  std::vector<std::string> farCorner;
  for (int i = 0; i < 12; ++i) farCorner.insert(farCorner.end(), {kRight, kDown});
  std::vector<std::string> backAgain = farCorner;
  for (int i = 0; i < 12; ++i) backAgain.insert(backAgain.end(), {kUp, kLeft});
  const Case cases[] = {
      {{kUp, kLeft}, 0, 0},
      {{kRight, kRight, kDown}, 2, 1},
      {farCorner, 9, 9},
      {backAgain, 0, 0},
      {{kRight, "m", "M", "x", "\x1b", kDown}, 1, 1},  // letters and a lone Esc do nothing
  };
  for (const Case& c : cases) {
    std::vector<std::string> keys{" "};
    keys.insert(keys.end(), c.moves.begin(), c.moves.end());
    keys.push_back(kEnter);
    Run(keys);
    EXPECT_EQ(state.cellX, c.x);
    EXPECT_EQ(state.cellY, c.y);
    EXPECT_EQ(state.lastKey, kKeyEnter);
    EXPECT_TRUE(pc.console.IsGraphics());
  }
}

TEST_F(MapView, KeysAreStoredWithoutUpperCasing) {
  PlaceSystem(0, 0, 1, "G0");
  host.keys = {" ", "q"};
  EXPECT_THROW(ViewSector(state), ProgramEnd);  // the view waits on after "q"
  EXPECT_EQ(state.lastKey, 'q');
}

TEST_F(MapView, CursorLeavesTheChartAsItWas) {
  // Front-row cells, whose 21 x 21 surroundings reach past the bottom of the screen, both
  // occupied and empty, a disc at the top and one in the middle.
  PlaceSystem(0, 0, 9, "G0");
  PlaceSystem(0, 9, 0, "K5");
  PlaceSystem(5, 9, 0, "M0");
  PlaceSystem(3, 4, 2, "*\x0a");
  PlaceSystem(9, 0, 9, "( ");
  DrawChartWithMarkers();
  const std::vector<std::uint8_t> chart = ChartRows();

  std::vector<std::string> keys{" "};
  for (int i = 0; i < 9; ++i) keys.push_back(kDown);   // (0, 1) .. (0, 9)
  for (int i = 0; i < 9; ++i) keys.push_back(kRight);  // (1, 9) .. (9, 9)
  for (int i = 0; i < 9; ++i) keys.push_back(kUp);     // (9, 8) .. (9, 0)
  keys.insert(keys.end(), {kLeft, kLeft, kLeft, kLeft, kLeft, kEnter});
  Run(keys);
  EXPECT_EQ(ChartRows(), chart);
  EXPECT_EQ(state.cellX, 4);
  EXPECT_EQ(state.cellY, 0);
}

TEST_F(MapView, StripShowsTheSystemUnderTheCursor) {
  PlaceSystem(1, 0, 3, "( ");
  Run({" ", kRight, kEnter});
  EXPECT_EQ(state.workRecord.str(), "103( ");
  EXPECT_EQ(state.starCount, 3);
  EXPECT_EQ(state.cellZ, 3);
  EXPECT_EQ(StripPixel(2, 14), 2);  // the black hole's bar
}

TEST_F(MapView, NoSectorShowsTheWarningAndNoGraphics) {
  Run({" "});
  EXPECT_FALSE(pc.console.IsGraphics());
}

// The chart with systems of every kind and the strip of a full system, looked at and judged
// right: the reference pictures (reference_picture.h).
TEST_F(SectorView, ChartAndStripArePinned) {
  PlaceSystem(0, 0, 9, "G0");
  PlaceSystem(9, 9, 0, "K5");
  PlaceSystem(4, 5, 6, "M0");
  PlaceSystem(2, 7, 3, "*\x0a");
  PlaceSystem(9, 0, 5, "( ");
  PlaceSystem(6, 3, 1, ") ");
  state.grid.At(4, 5) = "456B03 1 0 K56 9 S R Q 2 8 5 7 4 0 3 1 ";
  DrawChartWithMarkers();
  EXPECT_TRUE(test::MatchesReference(test::GraphicsPicture(pc), "sector-chart"));
  state.cellX = 4;
  state.cellY = 5;
  ReadCellZ(state);
  DrawSystemStrip(state);
  EXPECT_TRUE(test::MatchesReference(test::GraphicsPicture(pc), "sector-strip"));
}

}  // namespace
}  // namespace sw

// The drawing parts of the pictures: what they put on the screen and which random draws they make.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../zoom/zoom_fixture.h"
#include "console/console.h"
#include "model/program_state.h"
#include "pictures/belt_pictures.h"
#include "pictures/picture_tools.h"
#include "pictures/planet_pictures.h"
#include "pictures/star_pictures.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"
#include "zoom/panels.h"
#include "zoom/zoom_steps.h"

namespace sw::test {
namespace {

class DrawingTest : public ZoomTest {
 protected:
  void SetUp() override {
    EnterGraphicsScreen(state);
    PictureArea();
  }
  void PictureArea() { g().SetWindow(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom); }
  Graphics& g() { return pc.graphics; }

  // Sets the machine up for one body as the zoom screen does before its picture.
  void PrepareBody(const std::string& record, int slot) {
    state.zoom = ZoomState{};
    state.workRecord = record;
    state.zoom.zoomSlot = slot;
    state.zoom.slotSymbol = record[static_cast<std::size_t>(2 * slot + 3)];
    const char s = state.zoom.slotSymbol;
    state.zoom.slotDigit = s >= '0' && s <= '9' ? s - '0' : 0;
    state.zoom.totalMass = 1.04;
    state.currentStar.starCode = "G0";
    LoadStarProperties(state.currentStar);
    state.currentStar.surfaceTemperature = 280;
    g().SetBackground(0);
    g().SetWindow(0, 0, 319, 199);
    g().ClearWindow();
    PictureArea();
  }
};

TEST_F(DrawingTest, SpeckleOverAWindowWithoutItsTargetMakesNoDraws) {
  struct Case {
    int x1, y1, x2, y2;  // the window
    int ground;          // its colour
    int colour, target, odds, lastColumn;
  };
  for (const Case& c :
       {Case{100, 34, 319, 133, 0, 2, 1, 3, 220}, Case{10, 44, 89, 123, 2, 3, 3, 4, 80},
        Case{20, 54, 79, 113, 1, 0, 3, 3, 60}, Case{100, 34, 319, 133, 3, 0, 0, 2, 220}}) {
    g().SetWindow(c.x1, c.y1, c.x2, c.y2);
    g().FillWindow(c.ground);
    const auto before = g().Pixels();
    state.random.seed = 77;
    Speckle(state, c.colour, c.target, c.odds, c.lastColumn);
    EXPECT_EQ(state.random.seed, 77u) << c.x1 << "," << c.y1;
    EXPECT_EQ(g().Pixels(), before);
    // One pixel of the target colour: one draw, and a second for the radius when it hits.
    g().Point(7, 9, c.target);
    Speckle(state, c.colour, c.target, c.odds, c.lastColumn);
    const long steps = StepsBetween(77, state.random.seed);
    EXPECT_TRUE(steps == 1 || steps == 2) << steps;
  }
}

// Off the interactive screen the pictures roll their values and draw nothing: the planetarium
// and the printed reports make the same draws, and they are fewer than the screen's.
TEST_F(DrawingTest, PicturesOffTheScreenMakeOnlyTheirDataDraws) {
  struct Case {
    std::string record;
    int slot;
  };
  const std::string blank(34, ' ');
  std::vector<Case> cases;
  for (char symbol : std::string("0123456789QRS")) {
    cases.push_back({"000G0" + std::string(1, symbol) + " " + blank.substr(2), 1});
  }
  for (const char* centre : {"*\x14", "( ", ") ", "G0", "B0", "M9"}) {
    cases.push_back({"000" + std::string(centre) + blank, 0});
  }
  cases.push_back({"000G0K5" + blank.substr(2), 1});
  for (const Case& c : cases) {
    ASSERT_EQ(c.record.size(), 39u);
    std::uint32_t seeds[3];
    for (int mode = 0; mode < 3; ++mode) {
      PrepareBody(c.record, c.slot);
      state.ReportMode = mode == 2 ? ReportKind::Printed : ReportKind::Interactive;
      state.zoom.planetariumOn = mode == 1;
      if (mode > 0) {  // anything drawn over this would show
        g().SetWindow(0, 0, 319, 199);
        g().FillWindow(1);
        PictureArea();
      }
      const auto before = g().Pixels();
      state.random.seed = 500;
      RollBody(state);
      seeds[mode] = state.random.seed;
      if (mode > 0) {
        EXPECT_EQ(g().Pixels(), before) << c.record << " mode " << mode;
      }
    }
    EXPECT_EQ(seeds[1], seeds[2]) << c.record;
    const long data = StepsBetween(500, seeds[2]);
    const long all = StepsBetween(500, seeds[0], 1000000);
    ASSERT_GE(data, 0) << c.record;
    EXPECT_GT(all, data) << c.record << " slot " << c.slot;
  }
}

TEST_F(DrawingTest, DegenerateDwarfMakesNoSpeckleDraws) {
  const std::string blank(34, ' ');
  struct Case {
    std::string record;
    int slot;
    long fewest, most;  // draws of the whole picture
  };
  // A dwarf in orbit draws only its tilt. A G0 star's speckle visits 30 x 101 points over
  // its disc (radius 14, last column 29), one draw each, and a radius draw for each mark.
  for (const Case& c : {Case{"000DG" + blank, 0, 0, 0}, Case{"000G0DG" + blank.substr(2), 1, 1, 1},
                        Case{"000G0G0" + blank.substr(2), 1, 2 + 30 * 101, 2 + 2 * 30 * 101}}) {
    PrepareBody(c.record, c.slot);
    state.random.seed = 9;
    StarPicture(state);
    const long steps = StepsBetween(9, state.random.seed);
    EXPECT_GE(steps, c.fewest) << c.record;
    EXPECT_LE(steps, c.most) << c.record;
  }
  // The dwarf itself: radius 3 (280 x 0.012) at (10, 50), a core of colour 2 within.
  EXPECT_EQ(g().WindowLeft(), 1);  // the tilt panel's turtle window is current
  PrepareBody("000DG" + blank, 0);
  StarPicture(state);
  PictureArea();
  EXPECT_EQ(state.zoom.starPixelRadius, 3);
  EXPECT_EQ(g().ReadPoint(10, 50), 2);
  EXPECT_EQ(g().ReadPoint(13, 50), 3);
  EXPECT_EQ(g().ReadPoint(14, 50), 0);
  EXPECT_EQ(g().ReadPoint(10, 20), 1);  // the scale line at x = 10
}

TEST_F(DrawingTest, BandsCrossTheCentreColumnWhereTheyShould) {
  for (int w : {1, 5, 9}) {
    g().ClearWindow();
    state.zoom.bandWidth = w;
    DrawBands(state, 3);
    for (int y = 0; y <= 99; ++y) {
      const bool inBand = (y >= 80 && y <= 94 + w) || (y >= 6 - w && y <= 8);
      EXPECT_EQ(g().ReadPoint(110, y), inBand ? 3 : 0) << "w " << w << " y " << y;
    }
  }
}

TEST_F(DrawingTest, PanelGridIsClosedWithASolidMargin) {
  DrawPanelGrid(state);
  EXPECT_EQ(g().WindowLeft(), kPanelLeft);
  EXPECT_EQ(g().WindowTop(), kPanelTop);
  for (int i = 0; i <= 99; ++i) {
    for (auto [x, y] : {std::pair{0, i}, {1, i}, {99, i}, {i, 0}, {i, 1}, {i, 99}}) {
      EXPECT_EQ(g().ReadPoint(x, y), 3) << x << "," << y;
    }
  }
  EXPECT_EQ(g().ReadPoint(50, 50), 3);  // a crossing at the centre
  EXPECT_EQ(g().ReadPoint(98, 51), 3);  // the right-hand grid line
  EXPECT_EQ(g().ReadPoint(50, 51), 3);
  EXPECT_EQ(g().ReadPoint(51, 51), 0);
  EXPECT_EQ(g().ReadPoint(97, 97), 0);
}

TEST_F(DrawingTest, LatitudeMarksAreTranslatedOncePerMark) {
  struct Case {
    int tilt, x, y, colour;  // on a map of colour 3 (each translation: 3 -> 2 -> 1 -> 0 -> 3)
  };
  for (const Case& c : {Case{0, 6, 50, 2},   // equator only
                        Case{0, 4, 50, 0},   // equator and the two tropics on it
                        Case{0, 4, 0, 1},    // frame and a polar circle
                        Case{0, 0, 50, 3},   // frame, equator and both tropics
                        Case{0, 5, 30, 3},   // untouched
                        Case{10, 4, 5, 2},   // polar circle
                        Case{10, 4, 45, 2},  // tropic
                        Case{10, 4, 55, 2},  // tropic
                        Case{10, 4, 95, 2},  // polar circle
                        Case{10, 6, 55, 3}}) {
    g().FillWindow(3);
    state.zoom.axialTilt = c.tilt;
    DrawLatitudeOverlay(state);
    EXPECT_EQ(g().ReadPoint(c.x, c.y), c.colour) << c.tilt << " " << c.x << "," << c.y;
    EXPECT_EQ(g().Translation(), (std::array<std::uint8_t, 4>{0, 1, 2, 3}));
  }
}

TEST_F(DrawingTest, StarPanelsShowInnerCompanionsButNoRedDwarfs) {
  const std::string blank(34, ' ');
  // Orbit 4 of a G0 primary with a K5 in orbit 1 and an M0 in orbit 2: the companions would
  // stand at 110 + 27 and 110 + 54.
  PrepareBody("000G0K5M00 0 " + blank.substr(8), 4);
  state.zoom.bandWidth = 4;
  DrawStarPanels(state);
  EXPECT_EQ(g().WindowLeft(), kPanelLeft);
  PictureArea();
  EXPECT_EQ(g().ReadPoint(110, 50), 2);  // the primary
  EXPECT_EQ(g().ReadPoint(137, 50), 2);  // the K5
  EXPECT_EQ(g().ReadPoint(164, 50), 0);  // no M0
  EXPECT_EQ(g().ReadPoint(164, 49), 0);
}

TEST_F(DrawingTest, OrbitRingIsSolidExceptForClouds) {
  const std::string blank(34, ' ');
  for (char symbol : {'0', 'S'}) {
    PrepareBody("000G0" + std::string(1, symbol) + " " + blank.substr(2), 1);
    state.zoom.bandWidth = 4;
    DrawStarPanels(state);
    // Circles of radius 40 and 44 round the centre; between them solid for a belt.
    EXPECT_EQ(g().ReadPoint(50, 90), 2);
    EXPECT_EQ(g().ReadPoint(50, 94), 2);
    EXPECT_EQ(g().ReadPoint(51, 92) == 2, symbol == '0') << symbol;
    // The hole of radius 4 round the star.
    EXPECT_EQ(g().ReadPoint(50, 53), 0);
    EXPECT_EQ(g().ReadPoint(50, 50), 3);
  }
}

TEST_F(DrawingTest, PairCentreShowsTheBinarySymbolAndTwoSmallStars) {
  const std::string blank(34, ' ');
  PrepareBody(
      "000*\x0a"
      "0 " +
          blank.substr(2),
      1);
  state.zoom.bandWidth = 3;
  DrawStarPanels(state);
  EXPECT_EQ(g().ReadPoint(49, 49), 3);
  EXPECT_EQ(g().ReadPoint(51, 51), 3);
  // The picture's centre holds the chart's binary symbol, drawn in the same small window.
  ScriptedHost otherHost;
  Pc other{otherHost};
  ProgramState otherState{other};
  other.graphics.SetWindow(205, 69, 215, 99);
  DrawBinarySymbol(otherState);
  for (int y = 69; y <= 99; ++y) {
    for (int x = 205; x <= 215; ++x) {
      EXPECT_EQ(pc.graphics.RawPixel(x, y), other.graphics.RawPixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(DrawingTest, GasGiantsLeaveTheTurtleWindowAndWorldsTheMoonsPanel) {
  const std::string blank(34, ' ');
  struct Case {
    char symbol;
    int left, top, right, bottom;
  };
  for (const Case& c : {Case{'7', 1, 35, 99, 133}, Case{'9', 1, 35, 99, 133},
                        Case{'1', 0, 104, 99, 133}, Case{'4', 0, 104, 99, 133}}) {
    PrepareBody("000G0" + std::string(1, c.symbol) + " " + blank.substr(2), 1);
    state.random.seed = 42;
    RollBody(state);
    EXPECT_EQ(g().WindowLeft(), c.left) << c.symbol;
    EXPECT_EQ(g().WindowTop(), c.top) << c.symbol;
    EXPECT_EQ(g().WindowRight(), c.right) << c.symbol;
    EXPECT_EQ(g().WindowBottom(), c.bottom) << c.symbol;
    EXPECT_EQ(g().Translation(), (std::array<std::uint8_t, 4>{0, 1, 2, 3}));
    EXPECT_EQ(g().Background(), c.symbol == '1' ? 1 : 0);
    // The disc of the tilt panel and its rim.
    EXPECT_EQ(pc.graphics.RawPixel(50, 34 + 50 - 40), 2) << c.symbol;
  }
}

}  // namespace
}  // namespace sw::test

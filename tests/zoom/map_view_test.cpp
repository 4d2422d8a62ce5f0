/*
 * Drives the map view, its cell chooser and the magnified view of one cell with scripted keys,
 * then compares raw pixels, screen text and printed bytes. The fixture keeps a known map in
 * state.zoom.pictureBuffer and blanks the screen, so a test can tell a redrawn map from a leftover
 * one. Drawing and saving use window coordinates, (0, 0) to (219, 99); RawPixel takes screen
 * coordinates, which are those plus (100, 34). The map is ten by ten cells of 22 x 10 pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/printer_output.h"
#include "model/program_state.h"
#include "platform/graphics.h"
#include "reports/printing_fixture.h"
#include "zoom/map_view.h"

namespace sw::test {
namespace {

// An arrow key is one chunk of two characters, ESC and the key's scan code, so each string stands
// for a single key press.
const std::string kRight = "\x1bM", kLeft = "\x1bK", kUp = "\x1bH", kDown = "\x1bP";

class MapViewTest : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    EnterGraphicsScreen(state);
    SetTextColour(state, 2);
    // The saved map: colour 1 with a patch of colour 2 in the cell at (44, 20).
    FillMap(1);
    Graphics& g = pc.graphics;
    // These two points are pixels 3 and 4 of row 4 in the cell at (44, 20). With the background
    // the cell then holds colours 1, 2 and 3, which the colour shift and magnification tests rely
    // on.
    g.Point(47, 24, 2);
    g.Point(48, 24, 3);
    // Must run before the map is blanked. The corners are inclusive (220 x 100 pixels); restoring
    // at (0, 99) puts the picture back in place, since y names its bottom row.
    state.zoom.pictureBuffer = g.SavePicture(0, 0, 219, 99);
    FillMap(0);  // whatever the zoom screen drew over it since
  }
  std::vector<std::uint8_t> MapPixels() const {
    std::vector<std::uint8_t> pixels;
    for (int y = 34; y <= 133; ++y) {
      for (int x = 100; x <= 319; ++x) pixels.push_back(pc.graphics.RawPixel(x, y));
    }
    return pixels;
  }
  // Leaves the saved map on the screen. A test that must see MapView draw it has to blank the map
  // again before Run.
  std::vector<std::uint8_t> SavedMap() {
    FillMap(0);
    pc.graphics.RestorePicture(state.zoom.pictureBuffer, 0, 99);
    return MapPixels();
  }
  void Run(const std::vector<std::string>& keys) {
    // One string answers one key wait, so a script has to end with the X that leaves the map view.
    host.keys.assign(keys.begin(), keys.end());
    MapView(state);
  }
};

TEST_F(MapViewTest, ShowsTheSavedMapAndItsPromptWithoutScrolling) {
  const std::vector<std::uint8_t> saved = SavedMap();
  FillMap(0);
  Run({"X"});
  EXPECT_EQ(MapPixels(), saved);
  // 26 characters from column 14 end at column 39. The prompt's last letter is in column 40, hence
  // the separate pixel check.
  EXPECT_EQ(GraphicsText(14, 25, 26), "P:Print Z:Zoom G:Grd X:eXi");
  // The last character, in the screen's last cell, is drawn there.
  int lit = 0;
  for (int y = 192; y < 200; ++y) {
    for (int x = 312; x < 320; ++x) lit += pc.graphics.RawPixel(x, y) != 0;
  }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(Printed(), "");
}

TEST_F(MapViewTest, GridIsPrintedWithTheMapAndGoneAtTheNextRedraw) {
  state.mapPrinterType = kPrinterGeneric;
  const std::vector<std::uint8_t> saved = SavedMap();
  Run({"G", "P", "G", "N", "X"});
  EXPECT_EQ(MapPixels(), saved);
  const std::string printed = Printed();
  const std::size_t header = 8;
  // Map column 22 is a grid line: blank from top to bottom; column 21 crosses the rows 10a.
  EXPECT_EQ(printed.substr(header + 22 * 102, 102), std::string(100, ' ') + "\r\n");
  const std::string column21 = printed.substr(header + 21 * 102, 100);
  for (int y = 0; y < 100; ++y) {
    // A printed line runs from the bottom map row to the top, so row y is character 99 - y: grid
    // row 10 is the blank at index 89. Row 0 has no grid line.
    EXPECT_EQ(column21[static_cast<std::size_t>(99 - y)], y % 10 == 0 && y > 0 ? ' ' : '+') << y;
  }
  EXPECT_EQ(printed.size(), header + 220 * 102 + 7);  // printed once
}

TEST_F(MapViewTest, PrintsTheMapOnP) {
  Run({"P", "X"});
  EXPECT_EQ(Printed().substr(0, 5), Bytes({27, '3', 9, 13, 10}));
}

TEST_F(MapViewTest, ZoomBoxMovesByCellsAndStopsAtTheEdges) {
  struct Case {
    std::vector<std::string> moves;
    int x, y;
  };
  const std::vector<std::string> nineRight(9, kRight), tenRight(10, kRight);
  std::vector<std::string> tenDown(10, kDown);
  // Nine steps right give 9 * 22 = 198 and nine down 9 * 10 = 90, the last cell; a tenth changes
  // nothing.
  const Case cases[] = {
      {nineRight, 198, 0},
      {tenRight, 198, 0},
      {tenDown, 0, 90},
      {{kLeft, kUp}, 0, 0},
      {{kRight, kRight, kDown, kLeft}, 22, 10},
  };
  const std::vector<std::uint8_t> before = MapPixels();
  for (const Case& c : cases) {
    ZoomBox box;
    host.keys.assign(c.moves.begin(), c.moves.end());
    host.keys.push_back("\r");
    ChooseZoomBox(state, box);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(state.lastKey, '\r');
    EXPECT_EQ(MapPixels(), before);  // the highlight is gone
  }
}

TEST_F(MapViewTest, ZoomBoxShowsColourShiftedWhileWaiting) {
  pc.graphics.RestorePicture(state.zoom.pictureBuffer, 0, 99);
  ScriptedHost peek;
  std::vector<int> seen;
  // Samples the screen during the key wait, the only time the highlight is visible. The last
  // point, x 66, is the first column right of the box (44 + 22).
  peek.onWait = [&](Pc& pc) {
    seen = {pc.graphics.RawPixel(100 + 44, 34 + 20), pc.graphics.RawPixel(100 + 47, 34 + 24),
            pc.graphics.RawPixel(100 + 48, 34 + 24), pc.graphics.RawPixel(100 + 66, 34 + 20)};
  };
  Pc machine{peek};
  ProgramState other{machine};
  EnterGraphicsScreen(other);
  machine.graphics.SetWindow(100, 34, 319, 133);
  machine.graphics.RestorePicture(state.zoom.pictureBuffer, 0, 99);
  ZoomBox box{44, 20, {}};
  peek.keys = {"x"};
  ChooseZoomBox(other, box);
  EXPECT_EQ(other.lastKey, 'X');
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1}));  // 1 -> 2, 2 -> 3, 3 -> 0; outside kept
}

TEST_F(MapViewTest, MagnifiedCellShowsEachPixelAsABlock) {
  ZoomBox box{44, 20, {}};
  pc.graphics.SetWindow(100, 34, 319, 133);
  pc.graphics.RestorePicture(state.zoom.pictureBuffer, 0, 99);
  box.picture = pc.graphics.SavePicture(44, 20, 65, 29);
  host.keys = {"N"};
  ShowZoomedBox(state, box);
  // Pixel (3, 4) of the cell is colour 2, (4, 4) colour 3: blocks from (130, 73) and (140, 73).
  EXPECT_EQ(pc.graphics.RawPixel(135, 78), 2);
  EXPECT_EQ(pc.graphics.RawPixel(145, 78), 3);
  EXPECT_EQ(pc.graphics.RawPixel(125, 78), 1);
  // The frame and the row above the map are colour 0.
  for (int x = 100; x <= 319; ++x) {
    EXPECT_EQ(pc.graphics.RawPixel(x, 33), 0);
    EXPECT_EQ(pc.graphics.RawPixel(x, 34), 0);
    EXPECT_EQ(pc.graphics.RawPixel(x, 133), 0);
  }
  // The key N comes back as a space.
  EXPECT_EQ(state.lastKey, ' ');
  EXPECT_EQ(GraphicsText(14, 25, 26), "P:Print Other Keys:Zoom ou");
}

TEST_F(MapViewTest, SameSeedSumGivesTheSameSmudge) {
  pc.graphics.SetWindow(100, 34, 319, 133);
  // Every call redraws the texture and sets its own key, so the calls do not depend on each
  // other's order.
  auto view = [&](int seedA, int seedB, int x, int y) {
    // A texture that repeats every two pixels: every box at even coordinates holds the same.
    for (int v = 0; v < 100; ++v) {
      for (int u = 0; u < 220; ++u) pc.graphics.Point(u, v, u % 2 + v % 2);
    }
    ZoomBox box{x, y, pc.graphics.SavePicture(x, y, x + 21, y + 9)};
    state.zoom.zoomSeedA = static_cast<std::int16_t>(seedA);
    state.zoom.zoomSeedB = static_cast<std::int16_t>(seedB);
    host.keys = {"N"};
    ShowZoomedBox(state, box);
    return MapPixels();
  };
  // The box position counts in the sum too: 10 + 20 + 22 + 10 = 62, the same as 40 + 2 + 0 + 20.
  // Seed 41 makes it 63.
  const auto a = view(10, 20, 22, 10);
  EXPECT_EQ(view(40, 2, 0, 20), a);
  EXPECT_NE(view(41, 2, 0, 20), a);
  // The sum wraps around as a 16-bit integer.
  EXPECT_EQ(view(32767, 1, 0, 0), view(-32768, 0, 0, 0));
}

TEST_F(MapViewTest, MagnifiedViewPrintsOnP) {
  state.mapPrinterType = kPrinterGeneric;
  Run({"Z", "\r", "P", "X"});
  const std::string printed = Printed();
  ASSERT_EQ(printed.size(), 8u + 220 * 102 + 7);
  // The frame is printed: the first column is blank.
  EXPECT_EQ(printed.substr(8, 100), std::string(100, ' '));
}

TEST_F(MapViewTest, LeavingTheChooserWithXShowsNoMagnification) {
  const std::vector<std::uint8_t> saved = SavedMap();
  Run({"Z", kRight, "X", "X"});
  EXPECT_EQ(MapPixels(), saved);
  // Both X keys were read: the first left only the chooser, the second the map view.
  EXPECT_EQ(host.keys.size(), 0u);
}

}  // namespace
}  // namespace sw::test

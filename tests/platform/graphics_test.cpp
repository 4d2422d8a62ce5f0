#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace sw {
namespace {

using PointSet = std::set<std::pair<int, int>>;

class GraphicsTest : public ::testing::Test {
 protected:
  // Screen pixels of the given colour.
  PointSet PixelsOf(int colour) const {
    PointSet found;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (g.RawPixel(x, y) == colour) found.insert({x, y});
    return found;
  }
  int CountOf(int colour) const { return static_cast<int>(PixelsOf(colour).size()); }

  Graphics g;
};

// --- Window, relative coordinates, translation ---

TEST_F(GraphicsTest, WindowIsClampedAndEmptyRectanglesAreIgnored) {
  g.SetWindow(-5, -7, 400, 300);
  EXPECT_EQ(std::make_tuple(g.WindowLeft(), g.WindowTop(), g.WindowRight(), g.WindowBottom()),
            std::make_tuple(0, 0, 319, 199));
  g.SetWindow(10, 20, 49, 39);
  for (auto [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
           {320, 0, 400, 10}, {-9, -9, -1, 50}, {0, 200, 10, 300}, {5, -20, 9, -1}}) {
    g.SetWindow(x1, y1, x2, y2);
    EXPECT_EQ(std::make_tuple(g.WindowLeft(), g.WindowTop(), g.WindowRight(), g.WindowBottom()),
              std::make_tuple(10, 20, 49, 39))
        << x1 << "," << y1 << "," << x2 << "," << y2;
  }
  EXPECT_EQ(g.WindowWidth(), 40);
  EXPECT_EQ(g.WindowHeight(), 20);
}

TEST_F(GraphicsTest, PointsAreRelativeToTheWindowAndClipped) {
  g.SetWindow(10, 20, 49, 39);
  g.Point(0, 0, 1);
  g.Point(39, 19, 2);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {40, 0}, {0, 20}})
    g.Point(x, y, 3);
  EXPECT_EQ(g.RawPixel(10, 20), 1);
  EXPECT_EQ(g.RawPixel(49, 39), 2);
  EXPECT_EQ(CountOf(3), 0);
  EXPECT_EQ(g.ReadPoint(0, 0), 1);
  EXPECT_EQ(g.ReadPoint(39, 19), 2);
  EXPECT_EQ(g.ReadPoint(-1, 0), -1);
  EXPECT_EQ(g.ReadPoint(40, 0), -1);
  EXPECT_EQ(g.ReadPoint(0, 20), -1);
}

TEST_F(GraphicsTest, ColoursOutsideTheFourTranslateThePixel) {
  g.SetTranslation(2, 3, 0, 1);
  for (int old = 0; old < 4; ++old) g.SetRawPixel(old, 0, old);
  for (int old = 0; old < 4; ++old) g.Point(old, 0, kTranslateColour);
  g.Point(0, 1, 7);  // any value outside 0..3 translates
  for (int old = 0; old < 4; ++old) EXPECT_EQ(g.ReadPoint(old, 0), (old + 2) % 4) << old;
  EXPECT_EQ(g.ReadPoint(0, 1), 2);
}

TEST_F(GraphicsTest, ResetRestoresEverything) {
  g.SetWindow(10, 10, 20, 20);
  g.SetTranslation(3, 3, 3, 3);
  g.SetPattern({0, 0, 0, 0, 0, 0, 0, 0});
  g.SetBackground(5);
  g.SetPenColour(1);
  g.PenUp();
  g.SetWrap(true);
  g.SetHeading(90);
  g.SetRawPixel(0, 0, 3);
  g.Reset();
  EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(g.WindowWidth(), kScreenWidth);
  EXPECT_EQ(g.WindowHeight(), kScreenHeight);
  EXPECT_EQ(g.Translation(), (std::array<std::uint8_t, 4>{0, 1, 2, 3}));
  EXPECT_EQ(g.Pattern(), (std::array<std::uint8_t, 8>{255, 255, 255, 255, 255, 255, 255, 255}));
  EXPECT_EQ(g.Background(), 0);
  EXPECT_EQ(g.PenColour(), 3);
  EXPECT_FALSE(g.Wrap());
  EXPECT_EQ(g.Heading(), 0);
  EXPECT_EQ(g.TurtleX(), 0);
  EXPECT_EQ(g.TurtleY(), 0);
  g.Forward(1);  // pen down again
  EXPECT_EQ(g.RawPixel(159, 98), 3);
}

// A clear after raw writes alone (the text console's, with the drawing off as well) fills only
// their rows; after a drawing primitive, everything. Either way the whole screen is 0 after it.
TEST_F(GraphicsTest, ResetClearsRawWritesInAnyRowAndDrawnPixels) {
  for (const bool discarding : {false, true}) {
    g.Reset();
    g.SetDiscarding(discarding);
    // Each raw write alone, in a row of its own.
    g.PutRawBits(8, 60, 0xFF, 3, false);
    g.Reset();
    EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight) << discarding;
    g.SetRawPixel(5, 100, 1);
    g.Reset();
    EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight) << discarding;
    g.FillRaw(0, 190, 319, 199, 2);
    g.MoveRawUp(0, 185, 319, 199, 8);  // rows 193..197 up to 185..189
    g.Reset();
    EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight) << discarding;
    g.PutRawBits(0, 50, 0x81, 1, true);
    g.Point(3, 120, 2);
    g.Reset();
    EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight) << discarding;
    g.SetDiscarding(false);
  }
}

// A character's row of eight pixels, leftmost in the top bit, set or combined by exclusive or,
// clipped at both edges of the screen.
TEST_F(GraphicsTest, RawBitsPaintTheirEightPixelsClippedToTheScreen) {
  for (const int x : {-3, 0, 100, 312, 315}) {
    for (const bool exclusiveOr : {false, true}) {
      g.Reset();
      for (int px = 0; px < kScreenWidth; ++px) g.SetRawPixel(px, 7, px % 4);
      g.PutRawBits(x, 7, 0xA5, 2, exclusiveOr);
      for (int px = 0; px < kScreenWidth; ++px) {
        const int i = px - x;
        const int ink = i >= 0 && i < 8 && (0xA5 & (0x80 >> i)) != 0 ? 2 : 0;
        const int expected = i < 0 || i >= 8 ? px % 4 : exclusiveOr ? (px % 4) ^ ink : ink;
        ASSERT_EQ(g.RawPixel(px, 7), expected) << x << " " << exclusiveOr << " " << px;
      }
    }
  }
}

// --- Lines ---

TEST_F(GraphicsTest, LinesHoldBothEndPointsAndTheRoundedPointsBetween) {
  // Lines without halfway ties: every pixel is the rounded ideal point on the major axis.
  for (auto [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{{0, 0, 5, 2},
                                                               {5, 2, 0, 0},
                                                               {3, 3, 3, 3},
                                                               {10, 4, 10, 12},
                                                               {7, 1, 0, 1},
                                                               {2, 20, 5, 9},
                                                               {40, 30, 13, 35}}) {
    g.Reset();
    g.Line(x1, y1, x2, y2, 2);
    PointSet expected;
    const int dx = x2 - x1, dy = y2 - y1;
    const int n = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= n; ++i) {
      const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
      expected.insert(
          {static_cast<int>(std::lround(x1 + t * dx)), static_cast<int>(std::lround(y1 + t * dy))});
    }
    EXPECT_EQ(PixelsOf(2), expected) << x1 << "," << y1 << "-" << x2 << "," << y2;
  }
}

TEST_F(GraphicsTest, LinesAreClippedAndTranslateEachPixelOnce) {
  g.SetWindow(100, 100, 109, 109);
  g.FillWindow(1);
  g.SetTranslation(0, 2, 1, 3);  // a swap: translating twice would undo it
  g.Line(-5, 0, 20, 0, kTranslateColour);
  g.Line(0, 0, 0, 0, kTranslateColour);  // a single point, translated back
  for (int x = 1; x < 10; ++x) EXPECT_EQ(g.ReadPoint(x, 0), 2) << x;
  EXPECT_EQ(g.ReadPoint(0, 0), 1);
  EXPECT_EQ(CountOf(2), 9);
  g.Line(-100000, -3, 100000, -3, 3);
  g.Line(-100000, 0, -1, 100000, 3);
  EXPECT_EQ(CountOf(3), 0);
}

// --- Circles ---

// The circle algorithm, written out independently: the eight mirror images of (u, v) for every
// step, relative to the centre.
PointSet ReferenceCircle(int r) {
  PointSet points;
  if (r < 0) return points;
  if (r == 0) r = 1;
  int u = 0, v = r;
  while (v >= u) {
    for (int su : {-1, 1})
      for (int sv : {-1, 1}) {
        points.insert({su * u, sv * v});
        points.insert({sv * v, su * u});
      }
    ++u;
    const int q = (r * r - u * u) / v, m = (r * r - u * u) % v;
    v = (q + v + (2 * m > v ? 1 : 0)) / 2;
  }
  return points;
}

TEST_F(GraphicsTest, CirclePointsFollowTheAlgorithm) {
  const PointSet four = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  EXPECT_EQ(ReferenceCircle(0), four);
  EXPECT_EQ(ReferenceCircle(1), four);
  EXPECT_EQ(ReferenceCircle(2),
            (PointSet{{0, 2}, {0, -2}, {2, 0}, {-2, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}));
  for (int r = 0; r <= 5; ++r) {
    g.Reset();
    g.SetWindow(50, 40, 120, 110);
    g.Circle(20, 30, r, 3);
    PointSet expected;
    for (auto [u, v] : ReferenceCircle(r)) expected.insert({70 + u, 70 + v});
    EXPECT_EQ(PixelsOf(3), expected) << "radius " << r;
  }
  g.Reset();
  g.Circle(100, 100, -1, 3);
  EXPECT_EQ(CountOf(3), 0);
}

TEST_F(GraphicsTest, CirclesAreClippedAndTranslateEachPixelOnce) {
  g.FillWindow(1);
  g.SetTranslation(0, 2, 1, 3);
  g.Circle(0, 0, 5, kTranslateColour);
  PointSet expected;
  for (auto [u, v] : ReferenceCircle(5))
    if (u >= 0 && v >= 0) expected.insert({u, v});
  EXPECT_EQ(PixelsOf(2), expected);
}

// Circles are drawn through tables and only the steps that can reach the window are visited; the
// pixels must be those of the plain algorithm, which paints each step's eight mirror images
// (once each where they coincide) and clips every one. A translation of order four shows a pixel
// painted twice. Every other trial paints in a colour of its own, and a third of the circles lie
// wholly inside their window.
TEST_F(GraphicsTest, CirclesMatchThePlainAlgorithmInAnyWindow) {
  std::srand(7);
  for (int trial = 0; trial < 600; ++trial) {
    const bool direct = trial % 2 == 1, inside = trial % 3 == 2;
    int radius = trial % 50 == 49 ? 2048 + std::rand() % 300 : std::rand() % 700 - 1;
    const int x1 = std::rand() % 320, x2 = std::rand() % 320;
    const int y1 = std::rand() % 200, y2 = std::rand() % 200;
    int cx = std::rand() % 1400 - 700, cy = std::rand() % 1000 - 500;
    if (inside) {
      const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
      radius = std::rand() % (std::min(w, h) / 2 + 1);
      cx = w / 2;
      cy = h / 2;
    }
    g.Reset();
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) g.SetRawPixel(x, y, (x * 7 + y * 3) % 4);
    std::array<std::uint8_t, kScreenWidth* kScreenHeight> expected = g.Pixels();
    g.SetWindow(x1, y1, x2, y2);
    g.SetTranslation(1, 2, 3, 0);
    g.Circle(cx, cy, radius, direct ? 2 : kTranslateColour);

    const long long left = g.WindowLeft(), top = g.WindowTop();
    auto plot = [&](long long px, long long py) {
      if (px < 0 || px > g.WindowRight() - left || py < 0 || py > g.WindowBottom() - top) return;
      std::uint8_t& pixel =
          expected[static_cast<std::size_t>((top + py) * kScreenWidth + left + px)];
      pixel = direct ? 2 : static_cast<std::uint8_t>((pixel + 1) % 4);
    };
    if (radius >= 0) {
      const long long r = radius == 0 ? 1 : radius;
      long long u = 0, v = r;
      while (v >= u) {
        std::set<std::pair<long long, long long>> step;
        for (int su : {-1, 1})
          for (int sv : {-1, 1}) {
            step.insert({cx + su * u, cy + sv * v});
            step.insert({cx + sv * v, cy + su * u});
          }
        for (auto [px, py] : step) plot(px, py);
        ++u;
        const long long d = r * r - u * u;
        const long long q = d / v, m = d % v;
        v = (q + v + (2 * m > v ? 1 : 0)) / 2;
      }
    }
    ASSERT_TRUE(g.Pixels() == expected)
        << "trial " << trial << " radius " << radius << " at " << cx << "," << cy;
  }
}

// --- Flood fill ---

class FloodFillTest : public GraphicsTest {
 protected:
  // A box of border colour 2 from (10,10) to (30,20) (window-relative, window at (5,5)), split
  // by a wall of colour 1 at x = 20 with a diagonal gap, and some colour-3 specks inside.
  void SetUp() override {
    g.SetWindow(5, 5, 200, 150);
    for (int x = 10; x <= 30; ++x) {
      g.Point(x, 10, 2);
      g.Point(x, 20, 2);
    }
    for (int y = 10; y <= 20; ++y) {
      g.Point(10, y, 2);
      g.Point(30, y, 2);
    }
    for (int y = 11; y <= 19; ++y) g.Point(y == 15 ? 21 : 20, y, 1);  // diagonal step at y = 15
    g.Point(14, 14, 3);
    g.Point(15, 15, 3);
  }
};

TEST_F(FloodFillTest, FillStopsAtBorderAndFillColourOnly) {
  g.FloodFill(12, 12, 1, 2);
  // Left chamber x 11..19 (21 at y = 15 is the wall, so 20 is open there) of rows 11..19.
  for (int y = 11; y <= 19; ++y)
    for (int x = 11; x <= 19; ++x) EXPECT_EQ(g.ReadPoint(x, y), 1) << x << "," << y;
  EXPECT_EQ(g.ReadPoint(20, 15), 1);  // behind the step of the wall, reached 4-connected
  EXPECT_EQ(g.ReadPoint(22, 12), 0);  // the right chamber stays: the wall has colour f
  EXPECT_EQ(g.ReadPoint(9, 12), 0);   // outside the box
  EXPECT_EQ(CountOf(3), 0);           // specks of other colours are part of the region
}

TEST_F(FloodFillTest, FillIsFourConnected) {
  // A diagonal of border pixels does not leak in 4-connectivity.
  g.Reset();
  for (int i = 0; i < 10; ++i) g.Point(i, 9 - i, 2);
  g.FloodFill(0, 0, 3, 2);
  EXPECT_EQ(CountOf(3), 45);  // the triangle x + y < 9
  EXPECT_EQ(g.ReadPoint(9, 9), 0);
}

TEST_F(FloodFillTest, FillIsClippedToTheWindow) {
  g.Reset();
  g.SetWindow(100, 50, 139, 69);
  g.FloodFill(3, 3, 1, 2);
  EXPECT_EQ(CountOf(1), 40 * 20);
  EXPECT_EQ(PixelsOf(1).begin()->first, 100);
}

TEST_F(FloodFillTest, SeedOfFillOrBorderColourOrOutsideDoesNothing) {
  const auto before = g.Pixels();
  for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {20, 12}, {-1, 12}, {196, 0}}) {
    g.FloodFill(x, y, 1, 2);
    EXPECT_EQ(g.Pixels(), before) << x << "," << y;
  }
}

TEST_F(FloodFillTest, TranslatingFillPaintsEachRegionPixelOnce) {
  g.SetTranslation(0, 2, 1, 0);  // 0 stays 0, so a naive fill would never stop
  g.FloodFill(12, 12, kTranslateColour, 2);
  EXPECT_EQ(g.ReadPoint(12, 12), 0);
  EXPECT_EQ(g.ReadPoint(14, 14), 0);  // speck 3 -> 0
  EXPECT_EQ(g.ReadPoint(20, 12), 2);  // the wall (colour 1) is part of the region now
  EXPECT_EQ(g.ReadPoint(25, 12), 0);  // reached through the wall
  EXPECT_EQ(g.ReadPoint(10, 12), 2);  // border untouched
  EXPECT_EQ(g.ReadPoint(5, 5), 0);
}

// Fills of random speckled screens in random windows, with borders that pixels have and borders
// that none can have, against a plain breadth-first fill of the same region.
TEST_F(GraphicsTest, FillsMatchAPlainFillOfTheRegion) {
  std::srand(11);
  for (int trial = 0; trial < 300; ++trial) {
    g.Reset();
    const int density = 2 + std::rand() % 40;  // one pixel in `density` is not background
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (std::rand() % density == 0) g.SetRawPixel(x, y, 1 + std::rand() % 3);
    const int x1 = std::rand() % 320, x2 = std::rand() % 320;
    const int y1 = std::rand() % 200, y2 = std::rand() % 200;
    g.SetWindow(x1, y1, x2, y2);
    const int fill = std::rand() % 4, border = trial % 5 == 0 ? 9 : std::rand() % 4;
    const int left = g.WindowLeft(), top = g.WindowTop();
    const int right = g.WindowRight(), bottom = g.WindowBottom();
    const int sx = std::rand() % (right - left + 1), sy = std::rand() % (bottom - top + 1);

    auto expected = g.Pixels();
    const auto at = [](int x, int y) { return static_cast<std::size_t>(y * kScreenWidth + x); };
    const auto inside = [&](int x, int y) {
      if (x < left || x > right || y < top || y > bottom) return false;
      const int c = expected[at(x, y)];
      return c != fill && c != border;
    };
    std::vector<std::pair<int, int>> queue;
    if (inside(left + sx, top + sy)) {
      expected[at(left + sx, top + sy)] = static_cast<std::uint8_t>(fill);
      queue.push_back({left + sx, top + sy});
    }
    for (std::size_t k = 0; k < queue.size(); ++k) {
      const auto [x, y] = queue[k];
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (!inside(nx, ny)) continue;
        expected[at(nx, ny)] = static_cast<std::uint8_t>(fill);
        queue.push_back({nx, ny});
      }
    }
    g.FloodFill(sx, sy, fill, border);
    ASSERT_TRUE(g.Pixels() == expected) << "trial " << trial;
  }
}

// --- Pattern fill ---

TEST_F(GraphicsTest, PatternRowsCountUpwardsAndBitsFromTheLeft) {
  g.SetWindow(10, 10, 100, 100);
  // Byte 7 (the rectangle's bottom row) holds only bit 7 (its left column).
  g.SetPattern({0, 0, 0, 0, 0, 0, 0, 0x80});
  g.PatternFill(19, 30, 3, 4, 1);  // corners in any order: x 3..19, y 4..30
  PointSet expected;
  for (int y = 30; y >= 4; y -= 8)
    for (int x = 3; x <= 19; x += 8) expected.insert({10 + x, 10 + y});
  EXPECT_EQ(PixelsOf(1), expected);
}

TEST_F(GraphicsTest, PatternFillUsesEveryByteAndBit) {
  const std::array<std::uint8_t, 8> pattern = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0xA0};
  g.SetPattern(pattern);
  g.PatternFill(2, 5, 17, 20, 3);
  for (int y = 5; y <= 20; ++y)
    for (int x = 2; x <= 17; ++x) {
      const int k = 20 - y, j = x - 2;
      const bool set = (pattern[7 - k % 8] >> (7 - j % 8)) & 1;
      EXPECT_EQ(g.ReadPoint(x, y), set ? 3 : 0) << x << "," << y;
    }
  // Row k = 1 uses byte 6 (0x40): column 1 only.
  EXPECT_EQ(g.ReadPoint(3, 19), 3);
  EXPECT_EQ(g.ReadPoint(2, 19), 0);
}

TEST_F(GraphicsTest, PatternFillClipsWithoutShiftingThePattern) {
  g.SetWindow(100, 100, 199, 199);
  g.SetPattern({0, 0, 0, 0, 0, 0, 0, 0x80});
  g.PatternFill(-6, 9, 9, -6, 2);  // bottom-left corner (-6, 9): marks at x = 2, y = 1 and 9
  EXPECT_EQ(PixelsOf(2), (PointSet{{102, 101}, {102, 109}}));
}

TEST_F(GraphicsTest, PatternFillTranslatesOnlyUnderOneBits) {
  g.FillWindow(1);
  g.SetTranslation(0, 3, 2, 1);
  g.SetPattern({0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0});
  g.PatternFill(0, 0, 7, 0, kTranslateColour);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(g.ReadPoint(x, 0), x < 4 ? 3 : 1) << x;
}

// --- Fill and clear window ---

TEST_F(GraphicsTest, FillAndClearWindowStayInsideTheWindow) {
  g.SetWindow(10, 10, 19, 14);
  g.FillWindow(2);
  EXPECT_EQ(CountOf(2), 50);
  g.SetTranslation(3, 3, 3, 3);
  g.FillWindow(kTranslateColour);
  EXPECT_EQ(CountOf(3), 50);
  g.SetHeading(90);
  g.ClearWindow();
  EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(g.Heading(), 0);
}

// --- Save and restore ---

TEST_F(GraphicsTest, SavedPictureHasHeaderAndBottomRowFirst) {
  g.SetWindow(50, 50, 300, 190);
  // Rectangle x 10..229, y 20..119 (220 x 100).
  g.Point(10, 119, 3);  // bottom left: first pixel of the first row
  g.Point(13, 119, 1);  // fourth pixel: low bits of the first byte
  g.Point(14, 119, 2);  // fifth pixel: top bits of the second byte
  g.Point(10, 20, 2);   // top left: first pixel of the last row
  const auto buffer = g.SavePicture(229, 119, 10, 20);
  ASSERT_EQ(buffer.size(), 5506u);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 6),
            (std::vector<std::uint8_t>{2, 0, 220, 0, 100, 0}));
  EXPECT_EQ(buffer[6], 0xC1);
  EXPECT_EQ(buffer[7], 0x80);
  EXPECT_EQ(buffer[6 + 55 * 99], 0x80);
}

TEST_F(GraphicsTest, SavedRowsRoundUpAndAreClippedToTheWindow) {
  g.SetWindow(0, 0, 9, 9);
  const auto buffer = g.SavePicture(5, 7, 20, 30);  // clipped to 5..9 x 7..9
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 6),
            (std::vector<std::uint8_t>{2, 0, 5, 0, 3, 0}));
  EXPECT_EQ(buffer.size(), 6u + 2 * 3);
  const auto outside = g.SavePicture(20, 20, 30, 30);
  EXPECT_EQ(outside, (std::vector<std::uint8_t>{2, 0, 0, 0, 0, 0}));
}

TEST_F(GraphicsTest, RestoreRoundTripsAndTranslates) {
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 7; ++x) g.Point(40 + x, 60 + y, (x * 3 + y * 5) % 4);
  const auto buffer = g.SavePicture(40, 60, 46, 72);
  const auto original = g.Pixels();
  g.ClearWindow();
  g.RestorePicture(buffer, 40, 72);  // lower left corner
  EXPECT_EQ(g.Pixels(), original);

  g.ClearWindow();
  g.SetTranslation(1, 1, 1, 1);
  g.RestorePicture(buffer, 0, 12);
  EXPECT_EQ(CountOf(1), 7 * 13);
  EXPECT_EQ(g.RawPixel(6, 0), 1);
}

TEST_F(GraphicsTest, RestoreIsClippedToTheWindow) {
  g.SetWindow(0, 0, 99, 99);
  g.FillWindow(3);
  const auto buffer = g.SavePicture(0, 0, 9, 9);
  g.ClearWindow();
  g.SetWindow(20, 20, 29, 29);
  g.RestorePicture(buffer, -5, 4);  // columns -5..4, rows 4 up to -5
  EXPECT_EQ(CountOf(3), 5 * 5);
  EXPECT_EQ(g.RawPixel(20, 20), 3);
  EXPECT_EQ(g.RawPixel(24, 24), 3);
  EXPECT_EQ(g.RawPixel(25, 24), 0);
}

TEST_F(GraphicsTest, MalformedBuffersDrawNothingOrOnlyWhatTheyHold) {
  using Buffer = std::vector<std::uint8_t>;
  for (const Buffer& bad : std::vector<Buffer>{{},
                                               {2, 0, 4},
                                               {3, 0, 4, 0, 1, 0, 0xFF},
                                               {2, 1, 4, 0, 1, 0, 0xFF},
                                               {2, 0, 0, 0, 1, 0, 0xFF},
                                               {2, 0, 4, 0, 0, 0, 0xFF}}) {
    g.RestorePicture(bad, 10, 10);
    EXPECT_EQ(CountOf(3), 0) << bad.size();
  }
  // The header promises 65535 x 65535 pixels; only two rows of data follow.
  Buffer truncated = {2, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  truncated.resize(6 + 2 * 16384, 0xFF);
  truncated.push_back(0xFF);  // an incomplete third row
  g.RestorePicture(truncated, 0, 199);
  EXPECT_EQ(CountOf(3), 2 * kScreenWidth);
}

// --- Turtle ---

struct TurtleMove {
  int heading;
  int x, y;  // after forward 10
};

TEST_F(GraphicsTest, ForwardMovesAlongTheHeadingAndDrawsFromPixelToPixel) {
  for (const TurtleMove& m : std::vector<TurtleMove>{
           {0, 0, 10}, {90, 10, 0}, {180, 0, -10}, {270, -10, 0}, {45, 7, 7}, {-45, -7, 7}}) {
    g.Reset();
    g.SetHeading(m.heading);
    g.Forward(10);
    EXPECT_EQ(g.TurtleX(), m.x) << m.heading;
    EXPECT_EQ(g.TurtleY(), m.y) << m.heading;
    EXPECT_EQ(g.RawPixel(159, 99), 3) << m.heading;
    EXPECT_EQ(g.RawPixel(159 + m.x, 99 - m.y), 3) << m.heading;
    EXPECT_EQ(CountOf(3), std::max(std::abs(m.x), std::abs(m.y)) + 1) << m.heading;
    g.Back(10);
    EXPECT_EQ(std::make_pair(g.TurtleX(), g.TurtleY()), std::make_pair(0, 0)) << m.heading;
  }
}

TEST_F(GraphicsTest, HeadingsAreNormalised) {
  g.TurnLeft(90);
  EXPECT_EQ(g.Heading(), 270);
  g.TurnRight(725);
  EXPECT_EQ(g.Heading(), 275);
  g.SetHeading(-450);
  EXPECT_EQ(g.Heading(), 270);
  g.SetHeading(360);
  EXPECT_EQ(g.Heading(), 0);
}

TEST_F(GraphicsTest, PenUpAndPenColour) {
  g.PenUp();
  g.Forward(5);
  EXPECT_EQ(CountOf(3), 0);
  g.PenDown();
  g.SetPenColour(1);
  g.SetHeading(90);
  g.Forward(3);
  EXPECT_EQ(PixelsOf(1), (PointSet{{159, 94}, {160, 94}, {161, 94}, {162, 94}}));
}

TEST_F(GraphicsTest, TurtleWindowSpansFromCentreAndSize) {
  g.TurtleWindow(100, 50, 20, 10);  // x 91..110, y 46..55; centre pixel (100, 50)
  EXPECT_EQ(std::make_tuple(g.WindowLeft(), g.WindowTop(), g.WindowRight(), g.WindowBottom()),
            std::make_tuple(91, 46, 110, 55));
  g.SetTurtlePosition(-9, 4);
  EXPECT_EQ(std::make_pair(g.TurtleX(), g.TurtleY()), std::make_pair(-9, 4));
  g.Forward(0);
  EXPECT_EQ(g.RawPixel(91, 46), 3);

  g.TurtleWindow(5, 5, 21, 1);  // ignored
  g.TurtleWindow(5, 5, 1, 21);  // ignored
  EXPECT_EQ(g.WindowLeft(), 91);

  g.TurtleWindow(0, 0, 21, 11);  // clamped: x 0..10, y 0..5, centre pixel (5, 2)
  EXPECT_EQ(std::make_tuple(g.WindowLeft(), g.WindowTop(), g.WindowRight(), g.WindowBottom()),
            std::make_tuple(0, 0, 10, 5));
  g.Forward(0);
  EXPECT_EQ(g.RawPixel(5, 2), 3);
}

TEST_F(GraphicsTest, TurtleWrapsOrClipsAtTheWindowEdge) {
  for (bool wrap : {false, true}) {
    g.Reset();
    g.TurtleWindow(100, 100, 21, 11);  // x 90..110, y 95..105
    g.SetWrap(wrap);
    g.SetHeading(90);
    g.Forward(15);
    PointSet expected;
    for (int x = 100; x <= 110; ++x) expected.insert({x, 100});
    if (wrap)
      for (int x = 90; x <= 94; ++x) expected.insert({x, 100});
    EXPECT_EQ(PixelsOf(3), expected) << wrap;
    EXPECT_EQ(g.TurtleX(), wrap ? -6 : 15) << wrap;
    g.SetHeading(0);
    g.Forward(7);  // up from y 100 past the top (95)
    EXPECT_EQ(g.TurtleY(), wrap ? -4 : 7) << wrap;
  }
}

}  // namespace
}  // namespace sw

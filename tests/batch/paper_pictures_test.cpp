#include "batch/paper_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "console/console.h"
#include "machine_fixture.h"
#include "platform/text_console.h"
#include "sectorview/sector_view.h"
#include "storage/sector_file_format.h"
#include "zoom/zoom.h"

namespace sw::batch {
namespace {

// Every graphics palette of the program's three displays.
struct Display {
  DisplayPalette palette;
  const char* name;
};
constexpr Display kDisplays[] = {{DisplayPalette::Colour, "Colour"},
                                 {DisplayPalette::Mono1, "Mono 1"},
                                 {DisplayPalette::Mono2, "Mono 2"}};

// The largest of a colour's channels: 0 red, 1 green, 2 blue (its hue, roughly).
int Strongest(const Rgb& c) {
  if (c.r >= c.g && c.r >= c.b) return 0;
  return c.g >= c.b ? 1 : 2;
}

// A screen at a key wait: its image and the graphics text cells that show a character.
struct Cell {
  int column, row;
  char character;
};
struct Page {
  PaletteImage image;
  std::vector<Cell> texts;
};

class PaperPictureTest : public test::MachineTest {
 protected:
  PaperPictureTest() : MachineTest("paper-pictures") {
    EXPECT_EQ(ReadSectorFile(pc.disk, testing::SampleSector(), state.grid), 0);
    state.systemCount = CountSystems(state.grid);
    host.keyAfterScript = " ";
    host.onWait = [this](Pc& machine) {
      if (machine.console.IsGraphics())
        pages.push_back(Page{RenderScreenPalette(machine), Texts(machine)});
    };
  }

  static std::vector<Cell> Texts(const Pc& machine) {
    std::vector<Cell> cells;
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kGraphicsTextColumns; ++column) {
        const auto c = static_cast<char>(machine.console.GraphicsTextCell(column, row));
        if (c != ' ' && c != 0) cells.push_back({column, row, c});
      }
    }
    return cells;
  }

  void Zoom(int x, int y) {
    state.cellX = x;
    state.cellY = y;
    ZoomSystem(state, ZoomEntry::CurrentCell);
  }

  std::vector<Page> pages;
};

// A text cell's 8 x 8 pixels meet the area.
bool Meets(const Cell& cell, const ScreenArea& area) {
  const int left = 8 * cell.column, top = 8 * cell.row;
  return left <= area.right && left + 7 >= area.left && top <= area.bottom && top + 7 >= area.top;
}

// The paper palette of every display: a white ground, and inks of their screen colours' hues
// that print as greys far apart (and far from the paper).
TEST(PaperPalette, WhiteGroundAndInksApartInGreyForEveryDisplay) {
  const std::pair<VideoMode, int> screens[] = {{VideoMode::Graphics4Colour, 2},
                                               {VideoMode::Graphics4Colour, 3},
                                               {VideoMode::GraphicsMono, 1}};
  for (const auto& [mode, number] : screens) {
    std::vector<Rgb> screen;
    for (int v = 0; v < 4; ++v)
      screen.push_back(GraphicsColour(static_cast<int>(mode), number, 0, v));
    const std::vector<Rgb> paper = PaperPalette(screen);
    ASSERT_EQ(paper.size(), 4u);
    EXPECT_EQ(paper[0], (Rgb{255, 255, 255}));
    for (int v = 1; v < 4; ++v) {
      SCOPED_TRACE("palette " + std::to_string(number) + ", colour " + std::to_string(v));
      EXPECT_NEAR(Luma(paper[v]), kPaperGreys[v], 2);
      const bool grey = screen[v].r == screen[v].g && screen[v].g == screen[v].b;
      if (!grey) {
        EXPECT_EQ(Strongest(paper[v]), Strongest(screen[v]));
      }
    }
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) EXPECT_GE(std::abs(Luma(paper[a]) - Luma(paper[b])), 60);
    }
  }
}

// Each body's picture cut from its zoom page holds none of the screen's text (the data panel's
// lines and the key hints stand below it), pixel for pixel the screen's own colour numbers at
// four pixels a graphics pixel, on white, in every display palette. Systems 04 (a star with
// planets, a cloud and a belt), 14 (a black hole), 58 (a pair), 79 (a protostar) and 39.
TEST_F(PaperPictureTest, BodyPicturesHoldNoTextAndKeepEveryPixel) {
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    state.displayPalette = display.palette;
    for (const auto& [x, y] : {std::pair{0, 4}, {1, 4}, {5, 8}, {7, 9}, {3, 9}}) {
      pages.clear();
      Zoom(x, y);
      ASSERT_GE(pages.size(), 3u);
      int hints = 0;
      for (const Page& page : pages) {
        for (const Cell& cell : page.texts) {
          EXPECT_FALSE(Meets(cell, kBodyPictureArea))
              << "system " << x << y << ": '" << cell.character << "' at column " << cell.column
              << ", row " << cell.row;
        }
        std::string row24;
        for (const Cell& cell : page.texts) {
          if (cell.row == 24) row24 += cell.character;
        }
        if (row24.find("M:Map") != std::string::npos) ++hints;

        const PaletteImage paper = PaperPicture(page.image, kBodyPictureArea, kPaperScale);
        ASSERT_EQ(paper.width, 220 * kPaperScale);
        ASSERT_EQ(paper.height, 100 * kPaperScale);
        EXPECT_EQ(paper.palette, PaperPalette(page.image.palette));
        EXPECT_EQ(paper.palette[0], (Rgb{255, 255, 255}));
        for (int py = 0; py < paper.height; ++py) {
          for (int px = 0; px < paper.width; ++px) {
            const int sx = 2 * (kBodyPictureArea.left + px / kPaperScale);
            const int sy = 2 * (kBodyPictureArea.top + py / kPaperScale);
            const auto screen = page.image.pixels[static_cast<std::size_t>(sy) * 640 + sx];
            const auto printed = paper.pixels[static_cast<std::size_t>(py) * paper.width + px];
            if (screen != printed) {
              ADD_FAILURE() << "system " << x << y << " pixel " << px << ", " << py;
              return;
            }
          }
        }
      }
      EXPECT_GT(hints, 0) << "system " << x << y << " shows no key hints at all";
    }
  }
}

// The strip, the orbit map and the chart are cut the same way: no text of the screen in them.
TEST_F(PaperPictureTest, StripOrbitMapAndChartHoldNoText) {
  Zoom(0, 4);
  ASSERT_FALSE(pages.empty());
  for (const Cell& cell : pages.front().texts)
    EXPECT_FALSE(Meets(cell, kStripArea)) << cell.character;

  pages.clear();
  state.cellX = 0;
  state.cellY = 4;
  PlanetariumView(state, ZoomEntry::CurrentCell);
  ASSERT_FALSE(pages.empty());
  for (const Cell& cell : pages.back().texts)
    EXPECT_FALSE(Meets(cell, kOrbitMapArea)) << cell.character;

  pages.clear();
  state.mainMode = kModeScan;
  RunGridPass(state);
  ASSERT_FALSE(pages.empty());
  const PaletteImage paper = PaperPicture(pages.back().image, kChartArea, 1);
  EXPECT_EQ(paper.height, kChartArea.Height());
  for (const Cell& cell : pages.back().texts)
    EXPECT_FALSE(Meets(cell, kChartArea)) << cell.character;
}

// An image smaller than the area (not a screen) gives no picture rather than reading past it.
TEST(PaperPicture, AnImageThatIsNoScreenGivesNone) {
  PaletteImage small;
  small.width = 320;
  small.height = 200;
  small.pixels.resize(320 * 200);
  EXPECT_EQ(PaperPicture(small, kBodyPictureArea, 2).pixels.size(), 0u);
}

}  // namespace
}  // namespace sw::batch

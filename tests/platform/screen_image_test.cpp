#include "platform/screen_image.h"

#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/pc.h"

namespace sw {
namespace {

TEST(ScreenImageTest, CgaColours) {
  EXPECT_EQ(CgaColour(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(CgaColour(6), (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(CgaColour(9), (Rgb{0x55, 0x55, 0xFF}));
  EXPECT_EQ(CgaColour(14), (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(CgaColour(15), (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(ScreenImageTest, GraphicsPalettes) {
  struct Case {
    int mode, palette, c1, c2, c3;
  } cases[] = {
      {4, 2, 10, 12, 14},                                    // light green, light red, yellow
      {4, 3, 11, 13, 15},                                    // light cyan, light magenta, white
      {4, 0, 2, 4, 6},    {4, 1, 3, 5, 7}, {5, 1, 3, 4, 7},  // colour burst off: cyan, red, grey
      {5, 3, 11, 12, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " palette " << c.palette);
    EXPECT_EQ(GraphicsColour(c.mode, c.palette, 1, 0), CgaColour(1));
    EXPECT_EQ(GraphicsColour(c.mode, c.palette, 0, 1), CgaColour(c.c1));
    EXPECT_EQ(GraphicsColour(c.mode, c.palette, 0, 2), CgaColour(c.c2));
    EXPECT_EQ(GraphicsColour(c.mode, c.palette, 0, 3), CgaColour(c.c3));
  }
}

TEST(ScreenImageTest, ScreenTextIsUtf8WithoutTrailingBlanks) {
  NullHost host;
  Pc pc{host};
  pc.console.Write("A\x18 \xc9\xcd  ");
  std::string text = ScreenText(pc);
  std::string expected = "A\u2191 \u2554\u2550\n";
  for (int row = 1; row < 25; ++row) expected += "\n";
  EXPECT_EQ(text, expected);
  pc.console.SetMode(VideoMode::Graphics4Colour, 2);
  pc.console.GotoXY(40, 2);
  pc.console.Write("Z");
  text = ScreenText(pc);
  EXPECT_EQ(text.substr(0, 43), "\n" + std::string(39, ' ') + "Z\n\n");
}

TEST(ScreenImageTest, RendersTextCellsAndBlink) {
  NullHost host;
  Pc pc{host};
  pc.console.SetTextColour(128 + 14);
  pc.console.SetTextBackground(1);
  pc.console.Write("A");
  RgbImage on = RenderScreen(pc, true), off = RenderScreen(pc, false);
  ASSERT_EQ(on.width, 640);
  ASSERT_EQ(on.height, 400);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool set = kFont8x16['A'][y] & (0x80 >> x);
      EXPECT_EQ(on.pixels[y * 640 + x], set ? CgaColour(14) : CgaColour(1));
      EXPECT_EQ(off.pixels[y * 640 + x], CgaColour(1));
    }
  }
  EXPECT_EQ(on.pixels[8], CgaColour(0));  // the next cell was never written
}

TEST(ScreenImageTest, RendersGraphicsDoubled) {
  NullHost host;
  Pc pc{host};
  pc.console.SetMode(VideoMode::Graphics4Colour, 2);
  pc.graphics.SetBackground(1);
  pc.graphics.SetRawPixel(3, 2, 2);
  RgbImage image = RenderScreen(pc);
  EXPECT_EQ(image.pixels[4 * 640 + 6], CgaColour(12));
  EXPECT_EQ(image.pixels[5 * 640 + 7], CgaColour(12));
  EXPECT_EQ(image.pixels[5 * 640 + 8], CgaColour(1));
}

// Palette PNG files of every depth decode to the pixels written, also rows that end in a partly
// filled byte; the header gives the depth and the palette colour type.
// The colour numbers and palette of the screen give the RGB pixels the monitor shows, in the
// text mode (sixteen colours) and the graphics modes (four).
TEST(ScreenImageTest, PaletteScreensShowTheRgbScreen) {
  NullHost host;
  Pc pc{host};
  pc.console.SetTextColour(128 + 14);
  pc.console.SetTextBackground(1);
  pc.console.Write("Ab");
  const PaletteImage text = RenderScreenPalette(pc, true);
  EXPECT_EQ(text.palette.size(), 16u);
  EXPECT_EQ(ToRgb(text).pixels, RenderScreen(pc, true).pixels);
  EXPECT_EQ(ToRgb(RenderScreenPalette(pc, false)).pixels, RenderScreen(pc, false).pixels);
  pc.console.SetMode(VideoMode::Graphics4Colour, 1);
  pc.graphics.SetBackground(9);
  pc.graphics.Line(0, 0, 319, 199, 3);
  pc.graphics.Circle(100, 100, 40, 2);
  const PaletteImage graphics = RenderScreenPalette(pc);
  ASSERT_EQ(graphics.palette.size(), 4u);
  EXPECT_EQ(graphics.palette[0], CgaColour(9));
  EXPECT_EQ(graphics.pixels[0], 3);
  EXPECT_EQ(ToRgb(graphics).pixels, RenderScreen(pc).pixels);
}

}  // namespace
}  // namespace sw

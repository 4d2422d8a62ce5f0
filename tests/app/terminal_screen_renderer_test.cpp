/*
 * Checks the two stages that bring a Pc's screen to a terminal. ComposeFrame turns the screen into
 * a grid of coloured character cells with an optional cursor, and TerminalRenderer turns
 * successive frames into escape sequences, remembering the last one so that it sends only
 * differences. The composing tests draw through pc_.console and pc_.graphics and then look at
 * single cells or rows. Graphics is tried at full size, with one column a pixel and two pixels a
 * row, and scaled down, where screen text comes out as characters. The rendering tests build their
 * frames by hand.
 */
#include "app/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "model/program_state.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "zoom/panels.h"

namespace sw {
namespace {

class TerminalScreen : public ::testing::Test {
 protected:
  // Declared before pc_, which is constructed with it.
  NullHost host_;
  Pc pc_{host_};

  void EnterGraphics() { pc_.console.SetMode(VideoMode::Graphics4Colour, 2); }
  // The CGA colour number that graphics value v shows.
  int Shows(int v) {
    // Goes from the graphics value to its RGB colour and from there back to the first CGA number
    // of that colour. The -1 for no match is not a colour number, so a comparison with a cell
    // fails.
    const Rgb rgb = GraphicsColour(static_cast<int>(pc_.console.Mode()), pc_.console.Palette(),
                                   pc_.graphics.Background(), v);
    for (int i = 0; i < 16; ++i) {
      if (CgaColour(i) == rgb) return i;
    }
    return -1;
  }
  // The result is UTF-8, so byte offsets equal columns only up to the first non-ASCII character.
  // The tests that cut a row by column need plain ASCII to the left of the cut.
  static std::string Row(const TerminalFrame& frame, int row) {
    std::string text;
    for (int column = 0; column < frame.width; ++column) {
      text += Utf8(frame.At(column, row).ch);
    }
    return text;
  }
};

TEST_F(TerminalScreen, TextModeShowsCellsColoursAndCodePage437Centred) {
  pc_.console.SetTextColour(14);
  pc_.console.SetTextBackground(1);
  // In code page 437, C4 is the thin horizontal line and DB the full block.
  pc_.console.Write("A\xc4\xdb");
  const TerminalFrame frame = ComposeFrame(pc_, 100, 30, true);
  ASSERT_EQ(frame.width, 100);
  // The 80 x 25 text is centred: (100 - 80) / 2 = 10 columns and (30 - 25) / 2 = 2 rows of margin.
  const int left = 10, top = 2;
  EXPECT_EQ(frame.At(left, top), (TerminalCell{U'A', 14, 1}));
  EXPECT_EQ(frame.At(left + 1, top).ch, U'\u2500');
  EXPECT_EQ(frame.At(left + 2, top).ch, U'\u2588');
  // The margin is blank in grey on black, not in the text's own background colour.
  EXPECT_EQ(frame.At(left - 1, top), (TerminalCell{U' ', 7, 0}));
  ASSERT_TRUE(frame.cursor.has_value());
  EXPECT_EQ(*frame.cursor, (TerminalCursor{left + 3, top}));
  EXPECT_FALSE(frame.hasBlink);
}

TEST_F(TerminalScreen, BlinkingTextHidesInTheOffPhase) {
  // Adding 128 sets the blink attribute; the colour itself is 12.
  pc_.console.SetTextColour(128 + 12);
  pc_.console.Write("W");
  pc_.console.SetTextColour(7);
  pc_.console.Write("s");
  // The last argument is the blink phase. In the off phase the W turns into a blank, while the s,
  // written without the 128, stays in both.
  const TerminalFrame on = ComposeFrame(pc_, 80, 25, true);
  const TerminalFrame off = ComposeFrame(pc_, 80, 25, false);
  EXPECT_TRUE(on.hasBlink);
  EXPECT_EQ(on.At(0, 0).ch, U'W');
  EXPECT_EQ(off.At(0, 0).ch, U' ');
  EXPECT_EQ(off.At(1, 0).ch, U's');
}

TEST_F(TerminalScreen, TooSmallATerminalGetsAMessage) {
  // The first two sizes miss by a single column or row. The third is so narrow that the message
  // may be broken over several rows.
  for (const auto& [columns, rows] : {std::pair{79, 25}, std::pair{80, 24}, std::pair{30, 6}}) {
    EnterGraphics();
    const TerminalFrame frame = ComposeFrame(pc_, columns, rows, true);
    std::string all;  // the message's words, a space between each two
    for (int row = 0; row < rows; ++row) {
      for (char ch : Row(frame, row) + " ") {
        // Runs of blanks shrink to one, and the blank added after each row keeps its last word
        // apart from the next row's first, so a phrase broken between rows is still found.
        if (ch != ' ' || (!all.empty() && all.back() != ' ')) all += ch;
      }
    }
    EXPECT_NE(all.find("80 x 25"), std::string::npos) << all;
    EXPECT_NE(all.find(std::to_string(columns) + " x " + std::to_string(rows)), std::string::npos)
        << all;
    EXPECT_FALSE(frame.cursor.has_value());
  }
}

TEST_F(TerminalScreen, GraphicsAtFullSizeShowsEveryPixelInHalfBlocks) {
  EnterGraphics();
  pc_.graphics.SetRawPixel(5, 2, 3);  // upper half of cell row 1
  pc_.graphics.SetRawPixel(6, 3, 1);  // lower half
  const TerminalFrame frame = ComposeFrame(pc_, 320, 100, true);
  // A cell shows two pixels, one above the other: the upper as the half block's foreground, the
  // lower as its background. Pixel rows 2 and 3 both belong to cell row 1.
  EXPECT_EQ(frame.At(5, 1), (TerminalCell{U'\u2580', static_cast<std::uint8_t>(Shows(3)),
                                          static_cast<std::uint8_t>(Shows(0))}));
  EXPECT_EQ(frame.At(6, 1), (TerminalCell{U'\u2580', static_cast<std::uint8_t>(Shows(0)),
                                          static_cast<std::uint8_t>(Shows(1))}));
  // Both halves have the same colour here, so a blank is enough and no half block is used.
  EXPECT_EQ(frame.At(7, 1).ch, U' ');
  EXPECT_FALSE(frame.cursor.has_value());
  // A larger terminal centres the picture.
  const TerminalFrame larger = ComposeFrame(pc_, 330, 104, true);
  // The margins are (330 - 320) / 2 = 5 columns and (104 - 100) / 2 = 2 rows.
  EXPECT_EQ(larger.At(5 + 5, 1 + 2).ch, U'\u2580');
}

TEST_F(TerminalScreen, ScaledGraphicsKeepThinLinesAndFitTheTerminal) {
  EnterGraphics();
  pc_.graphics.Line(0, 101, 319, 101, 2);  // one pixel high
  pc_.graphics.Line(200, 0, 200, 199, 1);  // one pixel wide
  const TerminalFrame frame = ComposeFrame(pc_, 80, 25, true);
  // 4 pixels a column, 8 a row (4 a half): the line is in row 12's lower half.
  for (int column : {0, 40, 79}) {
    if (column == 200 / 4) continue;
    // Each half cell stands for 4 x 4 pixels, of which the line covers only 4 of 16. It has to win
    // all the same: taking the commonest colour would make it vanish.
    EXPECT_EQ(frame.At(column, 12).ch, U'\u2580') << column;
    EXPECT_EQ(frame.At(column, 12).bg, Shows(2)) << column;
  }
  for (int row : {0, 11, 24}) EXPECT_EQ(frame.At(200 / 4, row).bg, Shows(1)) << row;
  // A wide terminal still fits the whole picture in its height, pixels kept square.
  const TerminalFrame wide = ComposeFrame(pc_, 200, 30, true);
  // Thirty rows are 60 half cells, so the picture is 60 * 320 / 200 = 96 columns wide and its left
  // margin is (200 - 96) / 2 = 52. Pixel column 200 falls on 52 + 60 = 112.
  EXPECT_EQ(wide.At((200 - 96) / 2 + 200 * 96 / 320, 0).bg, Shows(1));
  // The last column of the margin, just left of the picture.
  EXPECT_EQ(wide.At((200 - 96) / 2 - 1, 0).bg, 0);
}

TEST_F(TerminalScreen, ScaledGraphicsWriteTheGraphicsTextAsCharacters) {
  EnterGraphics();
  pc_.console.SetTextColour(3);
  // GotoXY counts from 1, so this is the third of 40 columns, which starts at terminal column 2 *
  // 2 = 4, and the second line, which is frame row 1.
  pc_.console.GotoXY(3, 2);
  pc_.console.Write("Ab");
  pc_.console.GotoXY(3, 4);
  pc_.console.Write("Z");
  // The Z covers pixels 16 to 23 across and 24 to 31 down, so this stroke goes right through it.
  // Its cell may then no longer be given as a plain letter, which would hide the line.
  pc_.graphics.Line(16, 27, 23, 27, 1);  // drawn over the Z
  const TerminalFrame frame = ComposeFrame(pc_, 80, 25, true);
  // Each of the 40 columns has two terminal columns; the text starts where the picture has it,
  // its characters packed one a column.
  EXPECT_EQ(frame.At(4, 1), (TerminalCell{U'A', static_cast<std::uint8_t>(Shows(3)),
                                          static_cast<std::uint8_t>(Shows(0))}));
  EXPECT_EQ(frame.At(5, 1).ch, U'b');
  // In the picture the two letters are four terminal columns wide. Packed they need two, and the
  // other two must be blank and not show pieces of the letters.
  EXPECT_EQ(frame.At(6, 1).ch, U' ');
  EXPECT_EQ(frame.At(7, 1).ch, U' ');
  EXPECT_NE(frame.At(4, 3).ch, U'Z');
  // At full size the text is in the pixels.
  const TerminalFrame full = ComposeFrame(pc_, 320, 100, true);
  int blocks = 0;
  // At full size the Z's 8 x 8 pixels are columns 16 to 23 of cell rows 4 to 7. Half blocks there
  // are its shape.
  for (int row = 4; row < 8; ++row) {
    for (int column = 16; column < 24; ++column) blocks += full.At(column, row).ch == U'\u2580';
  }
  EXPECT_GT(blocks, 4);
  EXPECT_EQ(full.At(16, 4).ch == U'A' || full.At(17, 4).ch == U'A', false);
}

TEST_F(TerminalScreen, ScaledGraphicsWriteTheScreensLastCellAndNothingOfClearedText) {
  EnterGraphics();
  pc_.console.SetTextColour(2);
  pc_.console.GotoXY(14, 24);
  pc_.console.Write("Star type = K5  g =  51.6");
  pc_.graphics.SetWindow(100, 184, 319, 199);
  pc_.graphics.ClearWindow();
  pc_.console.GotoXY(14, 24);
  pc_.console.Write("g =0.2176");
  // The map view's prompt ends in the screen's last cell, written in place.
  pc_.console.GotoXY(14, 25);
  pc_.console.Write("P:Print Z:Zoom G:Grd X:eXi");
  pc_.console.PutCharacter('t');
  const TerminalFrame frame = ComposeFrame(pc_, 80, 25, true);
  // Text column 14 starts at terminal column 13 * 2 = 26. The 9 characters and 45 blanks make up
  // the 54 columns from there to the edge, so nothing else may be in the row.
  EXPECT_EQ(Row(frame, 23).substr(26), "g =0.2176" + std::string(45, ' '));
  EXPECT_EQ(Row(frame, 24).substr(26), "P:Print Z:Zoom G:Grd X:eXit" + std::string(27, ' '));
}

TEST_F(TerminalScreen, ScaledGraphicsPackEachTextRowAndKeepItsColumns) {
  EnterGraphics();
  pc_.console.SetTextColour(3);
  pc_.console.GotoXY(6, 6);
  pc_.console.Write("<Space bar> = nothing");
  pc_.console.GotoXY(6, 7);
  pc_.console.Write("   0 = Asteroids");
  pc_.console.GotoXY(6, 8);
  pc_.console.Write(" 6-7 = Gas giant");
  pc_.graphics.Line(0, 100, 319, 100, 1);  // a picture between the menu and the text below
  pc_.console.GotoXY(30, 15);
  pc_.console.Write("Pressure");
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{200, 62}}) {
    const TerminalFrame frame = ComposeFrame(pc_, columns, rows, true);
    // Works out the expected place of the picture in whole numbers. For 200 x 62 the width is 62 *
    // 2 * 320 / 200 = 198, which leaves a left margin of 1, and text column 5 starts at 1 + 5 * 8
    // * 198 / 320 = 25.
    const int width = std::min(columns, rows * 2 * 320 / 200);
    const int left = (columns - width) / 2, top = (rows - width * 200 / 320 / 2) / 2;
    const auto at = [&](int column) { return left + column * 8 * width / 320; };
    const auto row = [&](int textRow) {
      // A text line can cover several cell rows, and its characters go into the middle one, the
      // upper of two. At 200 x 62 text row 5 covers rows 12 and 13 and is written in 12; at 80 x
      // 25 each text row has one cell row.
      const int r0 = textRow * 8 * (width * 200 / 320 / 2) / 100 / 2;
      const int r1 = std::max((textRow + 1) * 8 * (width * 200 / 320 / 2) / 100 / 2, r0 + 1);
      return Row(frame, top + r0 + (r1 - r0 - 1) / 2);
    };
    // The menu's lines start at its left edge and line up as they do on the screen.
    EXPECT_EQ(row(5).substr(at(5), 23), "<Space bar> = nothing  ") << columns;
    EXPECT_EQ(row(6).substr(at(5), 18), "   0 = Asteroids  ") << columns;
    EXPECT_EQ(row(7).substr(at(5), 18), " 6-7 = Gas giant  ") << columns;
    EXPECT_EQ(row(14).substr(at(29), 10), "Pressure  ") << columns;
  }
}

TEST_F(TerminalScreen, ScaledGraphicsWriteChemicalSubscriptsAsCharacters) {
  ProgramState state{pc_};
  state.displayPalette = DisplayPalette::Colour;
  EnterGraphicsScreen(state);
  state.zoom.slotSymbol = '1';
  state.zoom.gravityText = " 1.02";
  ShowBodyPanel(state);
  const auto hasBlocks = [](const std::string& row) {
    return row.find("\u2580") != std::string::npos;
  };
  TerminalFrame frame = ComposeFrame(pc_, 80, 25, true);
  const std::string gases = "H He  O N Hal Ar CO\u2082H\u2082O CH\u2084";
  // Each subscript takes one column, although it is three bytes in UTF-8: 27 characters and 27
  // blanks fill the 54 columns.
  EXPECT_EQ(Row(frame, 20).substr(26), gases + std::string(27, ' '));
  EXPECT_EQ(Row(frame, 21).substr(26, 10), "g = 1.02  ");
  EXPECT_FALSE(hasBlocks(Row(frame, 20).substr(26)));
  EXPECT_FALSE(hasBlocks(Row(frame, 21)));
  // A star's line below covers the subscripts' lower rows, as on the screen.
  state.zoom.slotSymbol = 'G';
  state.currentStar.starCode = "G5";
  ShowBodyPanel(state);
  frame = ComposeFrame(pc_, 80, 25, true);
  EXPECT_EQ(Row(frame, 20).substr(26, gases.size()), gases);
  EXPECT_EQ(Row(frame, 21).substr(26, 24), "Star type = G5  g = 1.02");
  EXPECT_FALSE(hasBlocks(Row(frame, 20).substr(26)));
  // The full-size picture has the digits in its pixels.
  const TerminalFrame full = ComposeFrame(pc_, 320, 100, true);
  // Column 256 is where text column 32 starts, the place of the 2 in CO₂, and cell row 83 holds
  // pixel rows 166 and 167, the last two of text row 20.
  EXPECT_EQ(full.At(256, 83).ch, U'\u2580');
}

TerminalFrame Blank(int width, int height) {
  TerminalFrame frame(width, height);
  return frame;
}

TEST(TerminalRenderer, RedrawsOnlyTheCellsThatChanged) {
  TerminalRenderer renderer;
  TerminalFrame frame = Blank(10, 4);
  const std::string first = renderer.Render(frame);
  // The first frame has no predecessor to differ from, so the terminal is cleared and drawn in
  // full.
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(renderer.Render(frame), "");
  frame.At(4, 2).ch = U'X';
  // Positions in escape sequences count from 1 and name the row first, so cell (4, 2) is 3;5. The
  // colours have not changed and are not sent again.
  EXPECT_EQ(renderer.Render(frame), "\x1b[3;5HX");
  frame.At(5, 2).ch = U'Y';
  frame.At(6, 2).ch = U'Z';
  frame.At(1, 3) = {U'Q', 12, 1};
  // Y and Z are neighbours, so one position serves both. Q needs its own position and new colours:
  // CGA 12 is 255, 85, 85 and CGA 1 is 0, 0, 170.
  EXPECT_EQ(renderer.Render(frame), "\x1b[3;6HYZ\x1b[4;2H\x1b[38;2;255;85;85;48;2;0;0;170mQ");
  // Non-ASCII characters are each placed, whatever width the terminal gives them.
  frame.At(1, 3) = {U'\u2500', 12, 1};
  frame.At(2, 3) = {U'\u2500', 12, 1};
  EXPECT_EQ(renderer.Render(frame), "\x1b[4;2H\u2500\x1b[4;3H\u2500");
}

TEST(TerminalRenderer, DrawsEverythingAfterInvalidateOrAResize) {
  TerminalRenderer renderer;
  TerminalFrame frame = Blank(3, 2);
  renderer.Render(frame);
  renderer.Invalidate();
  const std::string again = renderer.Render(frame);
  EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
  // The colours are reset before the clearing, because many terminals fill the cleared area with
  // the current background.
  EXPECT_EQ(again.find("\x1b[0m\x1b[2J"), 0u);
  const std::string resized = renderer.Render(Blank(4, 2));
  EXPECT_NE(resized.find("\x1b[2J"), std::string::npos);
  // All 4 x 2 cells are drawn again, and the escape sequences contain no blanks that would be
  // counted too.
  EXPECT_EQ(std::count(resized.begin(), resized.end(), ' '), 8);
}

TEST(TerminalRenderer, ShowsTheCursorOnlyWhereTheFrameHasOne) {
  TerminalRenderer renderer;
  TerminalFrame frame = Blank(5, 5);
  EXPECT_NE(renderer.Render(frame).find("\x1b[?25l"), std::string::npos);
  frame.cursor = TerminalCursor{2, 3};
  // The position is sent before the cursor is switched on, so it does not appear in the wrong
  // place first.
  EXPECT_EQ(renderer.Render(frame), "\x1b[4;3H\x1b[?25h");
  EXPECT_EQ(renderer.Render(frame), "");
  frame.cursor.reset();
  EXPECT_EQ(renderer.Render(frame), "\x1b[?25l");
}

TEST(TerminalRenderer, SixteenColourTerminalsGetTheirOwnColourNumbers) {
  // The CGA's blue, red, brown and light red are the terminal's 4, 1, 3 and bright 1.
  const struct {
    // Foregrounds are 30 plus the terminal's number and backgrounds 40 plus it, or 90 and 100 for
    // the bright ones. So 1 on 4, blue on red, is 34;41, and 12 on 9, light red on light blue, is
    // 91;104.
    std::uint8_t fg, bg;
    const char* sgr;
  } cases[] = {{1, 4, "\x1b[34;41m"}, {6, 0, "\x1b[33;40m"}, {12, 9, "\x1b[91;104m"}};
  for (const auto& c : cases) {
    TerminalRenderer renderer(ColourDepth::Ansi16);
    TerminalFrame frame = Blank(1, 1);
    frame.At(0, 0) = {U'a', c.fg, c.bg};
    EXPECT_NE(renderer.Render(frame).find(std::string(c.sgr) + "a"), std::string::npos) << c.sgr;
  }
}

}  // namespace
}  // namespace sw

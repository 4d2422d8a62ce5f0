/*
 * Drives a machine's text console on a scripted host and reads the result back as character cells,
 * cursor positions, raw pixels and recorded sounds. Each fixture test starts with a new machine in
 * which writing needs no mode to be set first, while the graphics tests call SetMode before they
 * draw. Windows and cursor positions count from 1, the cursor within the window, whereas Cell,
 * GraphicsTextCell, RowText and the helpers count from 0, so most expectations shift by one. A
 * separate test with its own machine covers RowText.
 */
#include "platform/text_console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/font.h"
#include "platform/pc.h"
#include "scripted_host.h"

namespace sw {
namespace {

class TextConsoleTest : public ::testing::Test {
 protected:
  // The characters of screen row `row` (0-based), columns from..to included.
  std::string Row(int row, int from = 0, int to = kTextColumns - 1) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(pc.console.Cell(c, row).character);
    return s;
  }
  // Like Row, with both ends included, but it asks what the pixels show. The caller gives both
  // ends, as a graphics row is 40 columns wide and not 80.
  std::string GraphicsRow(int row, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(pc.console.GraphicsTextCell(c, row));
    return s;
  }
  // Whether the 8 x 8 cell at text column/row shows glyph `ch` in colour `colour` on 0.
  bool CellShows(int column, int row, std::uint8_t ch, int colour) {
    // The high bit of a font byte is the leftmost pixel: x = 0 tests 0x80, x = 7 tests 0x01.
    // Background pixels are checked too, so leftovers around the glyph fail.
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        int want = (kFont8x8[ch][y] & (0x80 >> x)) ? colour : 0;
        if (pc.graphics.RawPixel(column * 8 + x, row * 8 + y) != want) return false;
      }
    }
    return true;
  }

  // The host is declared before the machine that is built on it, and the machine before the
  // reference to its console: members are initialised in this order.
  test::ScriptedHost host;
  Pc pc{host};
  TextConsole& con = pc.console;
};

TEST_F(TextConsoleTest, WrapsAtTheWindowsRightEdge) {
  // The window is five columns wide, 10 to 14. Row reads 0-based columns 8 to 14, one more on
  // either side, to show that nothing spills out.
  con.SetWindow(10, 5, 14, 8);
  con.Write("ABCDEFG");
  EXPECT_EQ(Row(4, 8, 14), " ABCDE ");
  EXPECT_EQ(Row(5, 8, 14), " FG    ");
  EXPECT_EQ(con.WhereX(), 3);
  EXPECT_EQ(con.WhereY(), 2);
}

TEST_F(TextConsoleTest, ScrollingMovesOnlyTheWindow) {
  con.GotoXY(1, 1);
  // The wrap comes with the 80th character, not with the one after it, so the next ten land in row
  // 1.
  con.Write(std::string(80, '#'));  // row 0 full, cursor to row 1
  con.Write("##########");
  con.SetWindow(3, 2, 6, 3);
  // Setting the window has put the cursor at its top left. "abcd" and "efgh" fill the four
  // columns; the scroll drops "abcd", lifts "efgh" and blanks the lower row, while the # on both
  // sides stay.
  con.Write("abcdefgh");  // fills both window rows, the wrap after h scrolls
  EXPECT_EQ(Row(0, 0, 9), "##########");
  EXPECT_EQ(Row(1, 0, 9), "##efgh####");
  EXPECT_EQ(Row(2, 0, 9), "          ");
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 2);
}

TEST_F(TextConsoleTest, CarriageReturnAndLineFeed) {
  // A line feed keeps the column, so C lands below and to the right of B. The carriage return
  // below keeps the row, so D replaces the blank at its start.
  con.Write("AB\nC");
  EXPECT_EQ(Row(0, 0, 3), "AB  ");
  EXPECT_EQ(Row(1, 0, 3), "  C ");
  con.Write("\rD");
  EXPECT_EQ(Row(1, 0, 3), "D C ");
  con.GotoXY(1, 25);
  con.Write("Z\n");  // below the last row: the whole screen scrolls
  EXPECT_EQ(Row(0, 0, 3), "D C ");
  EXPECT_EQ(Row(23, 0, 0), "Z");
  EXPECT_EQ(con.WhereX(), 2);
  EXPECT_EQ(con.WhereY(), 25);
}

TEST_F(TextConsoleTest, BackspaceMovesLeftButNotPastTheWindow) {
  con.SetWindow(5, 1, 20, 25);
  // C replaces B and leaves the cursor in column 3. Three backspaces would reach column 0 but stop
  // at 1, so X replaces A.
  con.Write("AB\bC\b\b\bX");
  EXPECT_EQ(Row(0, 4, 6), "XC ");
  EXPECT_EQ(con.WhereX(), 2);
}

TEST_F(TextConsoleTest, BellBeepsAndWritesNothing) {
  con.Write("A\aB");
  EXPECT_EQ(Row(0, 0, 2), "AB ");
  EXPECT_EQ(pc.speaker.ToneCount(), 1);
  // The tone of 800 is followed by 0, which silences the speaker and does not count as a second
  // tone.
  EXPECT_EQ(host.sounds, (std::vector<int>{800, 0}));
  EXPECT_EQ(host.PauseLengths(), (std::vector<int>{100}));
  EXPECT_EQ(pc.speaker.CurrentTone(), 0);
}

TEST_F(TextConsoleTest, CellsTakeColourAndBlink) {
  // The 128 is split off as the blink flag, leaving colour 14. Setting 15 without it ends the
  // blinking for later cells, and the background stays 1 throughout.
  con.SetTextColour(128 + 14);
  con.SetTextBackground(1);
  con.Write("A");
  con.SetTextColour(15);
  con.Write("B");
  EXPECT_EQ(con.Cell(0, 0), (TextCell{'A', 14, 1, true}));
  EXPECT_EQ(con.Cell(1, 0), (TextCell{'B', 15, 1, false}));
}

TEST_F(TextConsoleTest, ClearScreenAndClearToEndOfLineStayInTheWindow) {
  for (int r = 0; r < 3; ++r) con.WriteLine("0123456789");
  // Columns 3 to 5 are 0-based 2 to 4, so the digits 2, 3 and 4 vanish from two rows; the third
  // row lies below the window.
  con.SetWindow(3, 1, 5, 2);
  con.ClearScreen();
  EXPECT_EQ(Row(0, 0, 9), "01   56789");
  EXPECT_EQ(Row(1, 0, 9), "01   56789");
  EXPECT_EQ(Row(2, 0, 9), "0123456789");
  con.SetWindow(1, 1, 80, 25);
  con.GotoXY(7, 3);
  con.ClearToEndOfLine();
  EXPECT_EQ(Row(2, 0, 9), "012345    ");
  EXPECT_EQ(con.WhereX(), 7);
}

TEST_F(TextConsoleTest, GotoIsRelativeToTheWindowAndIgnoresOutsidePositions) {
  con.SetWindow(11, 6, 20, 10);
  // Column 11 + 3 - 1 = 13 and row 6 + 2 - 1 = 7 on the screen, which is cell (12, 6) counted from
  // 0.
  con.GotoXY(3, 2);
  con.Write("X");
  EXPECT_EQ(con.Cell(12, 6).character, 'X');
  con.GotoXY(11, 1);  // beyond the window's right edge
  EXPECT_EQ(con.WhereX(), 4);
  EXPECT_EQ(con.WhereY(), 2);
}

TEST_F(TextConsoleTest, GraphicsTextReplacesTheWholeCell) {
  con.SetMode(VideoMode::Graphics4Colour, 2);
  EXPECT_EQ(con.Columns(), 40);
  // Fills the cell at text column 2, row 1 with colour 1 beforehand, so that the check fails if
  // writing leaves any background pixel as it was.
  for (int y = 8; y < 16; ++y) {
    for (int x = 16; x < 24; ++x) pc.graphics.SetRawPixel(x, y, 1);
  }
  con.SetTextColour(14);  // glyph colour 2
  con.GotoXY(3, 2);
  con.Write("A");
  EXPECT_TRUE(CellShows(2, 1, 'A', 2));
  EXPECT_EQ(con.GraphicsTextCell(2, 1), 'A');
  EXPECT_EQ(con.WhereX(), 4);
}

TEST_F(TextConsoleTest, GraphicsTextWithColourPlus128IsXoredOntoTheCell) {
  con.SetMode(VideoMode::Graphics4Colour, 3);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) pc.graphics.SetRawPixel(x, y, 1);
  }
  con.SetTextColour(128 + 3);
  con.Write("A");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Glyph pixels turn from 1 to 1 ^ 3 = 2, and the rest keep the 1 that was there.
      int want = (kFont8x8['A'][y] & (0x80 >> x)) ? 1 ^ 3 : 1;
      ASSERT_EQ(pc.graphics.RawPixel(x, y), want) << x << "," << y;
    }
  }
  // The first write moved the cursor on, so it has to go back to hit the same cell; there 2 ^ 3 =
  // 1 again.
  con.GotoXY(1, 1);
  con.Write("A");  // a second XOR restores the picture
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(pc.graphics.RawPixel(x, y), 1);
  }
}

// A graphics text cell reports its character while its pixels show the glyph, whatever has been
// drawn since.
TEST_F(TextConsoleTest, GraphicsTextReportsWhatThePixelsStillShow) {
  struct Case {
    const char* name;
    int textColour;
    void (*draw)(Graphics&);  // after "A" was written at the top left cell
    char shown;
  };
  // The expected character is a blank where the glyph is broken or invisible. Changes to pixels
  // outside its strokes leave it readable, and text colour 12 draws in colour 0, the background.
  const Case cases[] = {
      {"as written", 14, [](Graphics&) {}, 'A'},
      {"cleared", 14, [](Graphics& g) { g.ClearWindow(); }, ' '},
      {"painted over", 14, [](Graphics& g) { g.FillWindow(2); }, ' '},
      {"background filled", 14, [](Graphics& g) { g.FillRaw(0, 7, 7, 7, 1); }, 'A'},
      {"crossed out", 14, [](Graphics& g) { g.Line(0, 3, 7, 3, 0); }, ' '},
      // A digit set low after a letter touches its blank last column in the letter's colour.
      {"subscript beside", 14, [](Graphics& g) { g.Line(7, 5, 7, 7, 2); }, 'A'},
      {"in the background colour", 12, [](Graphics&) {}, ' '},
  };
  for (const Case& c : cases) {
    // Setting the mode clears the picture and homes the cursor, so no case sees the drawing of the
    // one before.
    con.SetMode(VideoMode::Graphics4Colour, 2);
    con.SetTextColour(c.textColour);
    con.Write("A");
    c.draw(pc.graphics);
    EXPECT_EQ(con.GraphicsTextCell(0, 0), c.shown) << c.name;
    // RowText drops trailing blanks, so a row that shows nothing gives an empty string.
    EXPECT_EQ(con.RowText(0), std::string(c.shown == ' ' ? 0 : 1, c.shown)) << c.name;
  }
  // A glyph that fills its cell shows unless it is in the background's colour.
  con.SetMode(VideoMode::Graphics4Colour, 2);
  con.SetTextColour(3);
  con.Write("\xdb");
  EXPECT_EQ(con.GraphicsTextCell(0, 0), 0xdb);
  pc.graphics.ClearWindow();
  EXPECT_EQ(con.GraphicsTextCell(0, 0), ' ');
}

TEST_F(TextConsoleTest, PutCharacterWritesTheLastCellWithoutScrolling) {
  con.SetMode(VideoMode::Graphics4Colour, 2);
  con.SetTextColour(2);
  con.Write("top");
  // X takes column 39 and leaves the cursor in column 40, the last cell. Write would wrap and
  // scroll there; PutCharacter leaves both picture and cursor in place.
  con.GotoXY(39, 25);
  con.Write("X");
  con.PutCharacter('t');
  EXPECT_TRUE(CellShows(39, 24, 't', 2));
  EXPECT_EQ(con.RowText(24), std::string(38, ' ') + "Xt");
  EXPECT_EQ(con.RowText(0), "top");  // nothing scrolled
  EXPECT_EQ(con.WhereX(), 40);
  EXPECT_EQ(con.WhereY(), 25);
  con.SetMode(VideoMode::Text80);
  con.GotoXY(80, 25);
  con.PutCharacter('e');
  EXPECT_EQ(con.Cell(79, 24).character, 'e');
  EXPECT_EQ(con.WhereX(), 80);
}

TEST_F(TextConsoleTest, GraphicsWindowScrollsThePictureByEightRows) {
  con.SetMode(VideoMode::Graphics4Colour, 2);
  // Pixel row 20 belongs to text row 2, which the scroll moves, but the window's columns cover
  // pixels 8 to 31 only. The pixel at x = 0 must therefore stay.
  pc.graphics.SetRawPixel(0, 20, 3);  // outside the window's columns
  con.SetWindow(2, 2, 4, 3);
  con.SetTextColour(3);
  con.Write("abc");
  con.Write("def");  // the wrap after f scrolls
  EXPECT_EQ(GraphicsRow(1, 0, 4), " def ");
  EXPECT_EQ(GraphicsRow(2, 0, 4), "     ");
  EXPECT_TRUE(CellShows(1, 1, 'd', 3));
  // With colour 0 every pixel is expected to be 0, so this checks for an empty cell whatever the
  // glyph.
  EXPECT_TRUE(CellShows(3, 2, ' ', 0));
  EXPECT_EQ(pc.graphics.RawPixel(0, 20), 3);
  con.ClearScreen();
  EXPECT_EQ(GraphicsRow(1, 0, 4), "     ");
  EXPECT_TRUE(CellShows(1, 1, ' ', 0));
}

TEST_F(TextConsoleTest, SettingAModeClearsAndResetsTheWindow) {
  con.Write("X");
  con.SetWindow(5, 5, 10, 10);
  con.SetMode(VideoMode::Text80);
  EXPECT_EQ(con.Cell(0, 0).character, ' ');
  // The window grows back to the whole screen of the new mode: 80 columns here, 40 in graphics
  // below.
  EXPECT_EQ(con.WindowRight(), 80);
  EXPECT_EQ(con.WindowBottom(), 25);
  con.SetMode(VideoMode::GraphicsMono, 1);
  EXPECT_EQ(con.WindowRight(), 40);
  EXPECT_EQ(con.Palette(), 1);
  EXPECT_TRUE(con.IsGraphics());
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(TextConsoleRowText, GivesTheRowsBytesInEitherMode) {
  test::ScriptedHost host;
  Pc pc{host};
  pc.console.GotoXY(3, 2);
  // The byte 0x10 is stored as a character and read back unchanged. Blanks before the text stay,
  // while the written blank after it is dropped.
  pc.console.Write("A\x10 ");
  EXPECT_EQ(pc.console.RowText(1), "  A\x10");
  EXPECT_EQ(pc.console.RowText(0), "");
  EXPECT_EQ(pc.console.RowText(25), "");  // outside the screen
  pc.console.SetMode(VideoMode::Graphics4Colour, 2);
  // Z in the last column moves the cursor to the next row, but row 0 keeps its 39 blanks and the
  // Z.
  pc.console.GotoXY(40, 1);
  pc.console.Write("Z");
  EXPECT_EQ(pc.console.RowText(0), std::string(39, ' ') + "Z");
}

}  // namespace
}  // namespace sw

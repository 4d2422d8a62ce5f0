/*
 * Drives the console helpers through the shell fixture and reads the results back from the
 * simulated screen, clock, speaker and graphics page. Keys are queued before a call that waits for
 * one, since the call returns only after reading it. The fixture's host keeps a copy of the screen
 * at every key wait, which shows both what the user saw and how often the program stopped. The
 * display palette in state decides colours and graphics modes, so many tests set it first.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "scratch_folder.h"
#include "shell/shell_fixture.h"

namespace sw {
namespace {

using testing::ShellTest;

class ConsoleTest : public ShellTest {};

TEST_F(ConsoleTest, ColourRuleGivesWhiteOutsideTheColourPalette) {
  struct Case {
    DisplayPalette palette;
    int colour, expected;
  };
  // In the PC text attribute 128 is the blink bit, so 140 is a blinking 12. Outside the Colour
  // palette the result is plain 15, which drops the blink along with the colour.
  const Case cases[] = {{DisplayPalette::Colour, 140, 140},
                        {DisplayPalette::Colour, 4, 4},
                        {DisplayPalette::Mono1, 140, 15},
                        {DisplayPalette::Mono2, 4, 15},
                        {DisplayPalette::NotSelected, 143, 15}};
  for (const Case& c : cases) {
    state.displayPalette = c.palette;
    SetTextColour(state, c.colour);
    EXPECT_EQ(pc.console.TextColour(), c.expected) << c.colour;
  }
}

TEST_F(ConsoleTest, MonoWarningIsSteadyWhite) {
  for (DisplayPalette palette : {DisplayPalette::Mono1, DisplayPalette::Colour}) {
    state.displayPalette = palette;
    ShowScreenHeader(state);
    Keys({"k"});
    ShowNoSectorWarning(state);
    ASSERT_EQ(Row(6), "WARNING");
    // Row counts from 1 and Cell from 0, so this is the first letter of row 6.
    const TextCell& cell = pc.console.Cell(0, 5);
    if (palette == DisplayPalette::Mono1) {
      EXPECT_EQ(cell.colour, 15);
      EXPECT_FALSE(cell.blink);
    } else {
      EXPECT_EQ(cell.colour, 12);
      EXPECT_TRUE(cell.blink);
    }
    EXPECT_EQ(Row(7), "You have asked to see a sector, or use sector data,");
    EXPECT_EQ(Row(9), "Please choose another option");
    EXPECT_EQ(Row(11), "Press any key to continue");
  }
}

TEST_F(ConsoleTest, GetKeyBeepsOnlyWhenBeepIsOn) {
  state.beepTone = 523;
  Keys({"a", "b"});
  GetKey(state);
  // One beep is two calls, the tone and then 0 to silence it, and takes 200 ms of the clock. With
  // the beep off neither the speaker nor the clock is touched.
  EXPECT_EQ(host.sounds, (std::vector<int>{523, 0}));
  EXPECT_EQ(pc.clock.ElapsedMs(), 200);
  state.beepOn = false;
  GetKey(state);
  EXPECT_EQ(host.sounds.size(), 2u);
  EXPECT_EQ(pc.clock.ElapsedMs(), 200);
  EXPECT_EQ(state.lastKey, 'B');
}

TEST_F(ConsoleTest, GetKeyUpperCasesLettersOnly) {
  state.beepOn = false;
  struct Case {
    std::string key;
    char expected;
  };
  // "{" comes straight after "z" in ASCII and checks the upper edge of the letter range; 0xE9 must
  // not be treated as a letter. An escape followed by a second byte is an extended key and is
  // reported as a space, while a lone escape is reported as itself.
  const Case cases[] = {{"q", 'Q'},     {"z", 'Z'},     {"Q", 'Q'},
                        {"{", '{'},     {"1", '1'},     {"\xe9", '\xe9'},
                        {"\x1bH", ' '}, {"\x1bM", ' '}, {"\x1b", '\x1b'}};
  for (const Case& c : cases) {
    Keys({c.key});
    GetKey(state);
    EXPECT_EQ(state.lastKey, c.expected) << c.key;
    // Shows that the second byte of an extended key was taken too, so it cannot turn up as the
    // next key.
    EXPECT_EQ(pc.keyboard.Pending(), 0u) << c.key;
  }
}

TEST_F(ConsoleTest, LoneEscapeLeavesTheNextKeyUnread) {
  state.beepOn = false;
  // Here the two arrive as separate keys, so "P" must not be swallowed as the second half of an
  // extended key.
  Keys({"\x1b", "P"});
  GetKey(state);
  EXPECT_EQ(state.lastKey, '\x1b');
  GetKey(state);
  EXPECT_EQ(state.lastKey, 'P');
}

TEST_F(ConsoleTest, DemonstrationPauseKeepsTheKey) {
  state.demoState = DemoState::Running;
  state.lastKey = 'V';
  GetKey(state);  // nothing pressed: a pause only
  EXPECT_EQ(state.demoState, DemoState::Running);
  EXPECT_EQ(pc.clock.ElapsedMs(), 1500);
  pc.keyboard.Push("a");
  // A waiting key ends the demonstration but stays in the buffer, and lastKey keeps its value, so
  // whoever reads next still gets the key.
  GetKey(state);
  EXPECT_EQ(state.demoState, DemoState::Interrupted);
  EXPECT_EQ(state.lastKey, 'V');
  EXPECT_EQ(pc.keyboard.Pending(), 1u);
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_TRUE(host.screens.empty());  // never waited for a key
}

TEST_F(ConsoleTest, HeaderLines) {
  ShowScreenHeader(state);
  EXPECT_EQ(Row(1), "Stellwright 1.22 (8087)");
  EXPECT_EQ(Row(2), "Time is 9.05 hours on Monday, 3rd of April 1989");
  EXPECT_EQ(Row(3), "No systems in memory : Beep is on : Display Not Selected : Security level 0");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(pc.console.WhereX(), 1);
  // Row 5, just under the blank fourth row, is where the screens built on the header start
  // writing.
  EXPECT_EQ(pc.console.WhereY(), 5);
  EXPECT_EQ(pc.console.TextColour(), 15);  // the light green of menus is white here

  state.systemCount = 17;
  state.beepOn = false;
  state.displayPalette = DisplayPalette::Mono2;
  state.securityLevel = 3;
  ShowScreenHeader(state);
  EXPECT_EQ(Row(3), "17 systems in memory : Beep is off : Display Mono 2 : Security level 3");
  state.displayPalette = DisplayPalette::Colour;
  ShowScreenHeader(state);
  EXPECT_EQ(pc.console.TextColour(), 10);
}

TEST_F(ConsoleTest, HeaderClearsTheWholeScreen) {
  pc.console.GotoXY(1, 24);
  pc.console.Write("left over");
  // Clearing inside a window reaches only that window, so row 24 goes blank only if the header
  // first goes back to the full screen.
  pc.console.SetWindow(10, 5, 30, 10);
  ShowScreenHeader(state);
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(Row(1), "Stellwright 1.22 (8087)");
}

TEST_F(ConsoleTest, HeaderLeavesTheGraphicsScreen) {
  state.displayPalette = DisplayPalette::Colour;
  EnterGraphicsScreen(state);
  EXPECT_TRUE(state.graphicsActive);
  ShowScreenHeader(state);
  EXPECT_FALSE(state.graphicsActive);
  EXPECT_EQ(pc.console.Mode(), VideoMode::Text80);
  EXPECT_EQ(Row(1), "Stellwright 1.22 (8087)");
}

TEST_F(ConsoleTest, ClockLineSuffixesAndNames) {
  struct Case {
    const char* moment;
    const char* line;
  };
  // The days 11, 12 and 13 take "th" although they end in 1, 2 and 3, whereas 21, 22, 23 and 31
  // follow their last digit. Hours are written without a leading zero and minutes with one, as in
  // 9.05 and 0.00.
  const Case cases[] = {
      {"1989-04-01T00:00:00", "Time is 0.00 hours on Saturday, 1st of April 1989"},
      {"1989-04-02T10:10:00", "Time is 10.10 hours on Sunday, 2nd of April 1989"},
      {"1989-04-03T09:05:00", "Time is 9.05 hours on Monday, 3rd of April 1989"},
      {"1989-04-11T23:59:00", "Time is 23.59 hours on Tuesday, 11th of April 1989"},
      {"1989-01-12T12:00:00", "Time is 12.00 hours on Thursday, 12th of January 1989"},
      {"1989-04-13T12:01:00", "Time is 12.01 hours on Thursday, 13th of April 1989"},
      {"1989-06-21T12:00:00", "Time is 12.00 hours on Wednesday, 21st of June 1989"},
      {"1989-04-22T12:00:00", "Time is 12.00 hours on Saturday, 22nd of April 1989"},
      {"1989-04-23T12:00:00", "Time is 12.00 hours on Sunday, 23rd of April 1989"},
      {"1989-12-31T12:00:00", "Time is 12.00 hours on Sunday, 31st of December 1989"},
      {"1990-04-04T12:00:00", "Time is 12.00 hours on Wednesday, 4th of April 1990"},
  };
  for (const Case& c : cases) {
    const auto moment = ParseDateTime(c.moment);
    ASSERT_TRUE(moment) << c.moment;
    pc.clock.UseVirtual(*moment);
    pc.console.ClearScreen();
    WriteClockLine(state);
    EXPECT_EQ(Row(1), c.line);
    // The line ends with a line break, leaving the cursor at the start of the next row's text.
    EXPECT_EQ(pc.console.WhereY(), 2);
  }
}

TEST_F(ConsoleTest, GraphicsModeAndPaletteFollowTheDisplay) {
  struct Case {
    DisplayPalette palette;
    VideoMode mode;
    int cgaPalette;
  };
  const Case cases[] = {{DisplayPalette::Mono2, VideoMode::GraphicsMono, 1},
                        {DisplayPalette::Colour, VideoMode::Graphics4Colour, 2},
                        {DisplayPalette::Mono1, VideoMode::Graphics4Colour, 3},
                        {DisplayPalette::NotSelected, VideoMode::Graphics4Colour, 3}};
  for (const Case& c : cases) {
    state.displayPalette = c.palette;
    // A small window is left behind on purpose; entering the graphics screen has to widen it to
    // the full width again.
    pc.graphics.SetWindow(10, 10, 20, 20);
    EnterGraphicsScreen(state);
    EXPECT_EQ(pc.console.Mode(), c.mode);
    EXPECT_EQ(pc.console.Palette(), c.cgaPalette);
    EXPECT_EQ(pc.graphics.WindowLeft(), 0);
    EXPECT_EQ(pc.graphics.WindowRight(), kScreenWidth - 1);
  }
}

TEST_F(ConsoleTest, DigitGlyphPixels) {
  EnterGraphicsScreen(state);
  // Digit 2 at (40, 24) over a box of colour 1: its bits set colour 3, the rest stays 1.
  pc.graphics.PatternFill(40, 24, 45, 29, 1);
  DrawDigitGlyph(state, 40, 24, 2, 3);
  // The glyph is drawn without a background: pixels whose bit is clear keep the colour of the box
  // under them, so a caller that wants a clean digit must fill the area first.
  const char* expected[6] = {".###..", "...#..", ".###..", ".##...", ".###..", "......"};
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      const int want = expected[row][column] == '#' ? 3 : 1;
      EXPECT_EQ(pc.graphics.RawPixel(40 + column, 24 + row), want) << column << "," << row;
    }
  }
  // Just left of the box, just right of it and just above it nothing may change, as the box covers
  // columns 40 to 45 from row 24 down.
  EXPECT_EQ(pc.graphics.RawPixel(39, 24), 0);
  EXPECT_EQ(pc.graphics.RawPixel(46, 24), 0);
  EXPECT_EQ(pc.graphics.RawPixel(41, 23), 0);
}

TEST_F(ConsoleTest, DigitGlyphIsWindowRelative) {
  EnterGraphicsScreen(state);
  pc.graphics.SetWindow(100, 50, 200, 80);
  DrawDigitGlyph(state, 2, 3, 7, 2);
  // Digit 7: rows 70 10 10 30 30.
  EXPECT_EQ(pc.graphics.RawPixel(103, 53), 2);
  EXPECT_EQ(pc.graphics.RawPixel(105, 53), 2);
  EXPECT_EQ(pc.graphics.RawPixel(103, 54), 0);
  EXPECT_EQ(pc.graphics.RawPixel(105, 57), 2);
  EXPECT_EQ(pc.graphics.RawPixel(104, 57), 2);
  EXPECT_EQ(pc.graphics.RawPixel(103, 57), 0);
  int lit = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) lit += pc.graphics.RawPixel(x, y) != 0;
  // 3 + 1 + 1 + 2 + 2 pixels for the five rows; one more would mean something was drawn outside
  // the glyph.
  EXPECT_EQ(lit, 9);
}

TEST_F(ConsoleTest, DigitOutsideZeroToNineDrawsNothing) {
  EnterGraphicsScreen(state);
  for (int digit : {-1, 10, 255}) DrawDigitGlyph(state, 0, 0, digit, 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pc.graphics.RawPixel(x, y), 0);
}

TEST_F(ConsoleTest, MarkUnavailableWritesAtThePosition) {
  ShowScreenHeader(state);
  MarkUnavailable(state, 5, 12);
  EXPECT_EQ(Row(12), "    N/A");
  // The three letters fill columns 5 to 7 and the cursor stays right behind them, with no line
  // break.
  EXPECT_EQ(pc.console.WhereX(), 8);
}

// A seed whose next RandomInt(6) is (or is not) 0.
std::uint32_t SeedDrawing(bool zero) {
  // Each try starts a fresh source from its seed, because drawing moves the seed on; the value
  // returned is the one before the draw. The loop has no upper limit and ends at the first seed
  // that fits.
  for (std::uint32_t seed = 0;; ++seed) {
    RandomSource r;
    r.seed = seed;
    if ((r.RandomInt(6) == 0) == zero) return seed;
  }
}

TEST_F(ConsoleTest, FileWarningDrawsOnceAndSometimesIsFriendly) {
  for (bool friendly : {true, false}) {
    const std::uint32_t seed = SeedDrawing(friendly);
    state.random.seed = seed;
    state.textFileName = "SAMPLE.DOC";
    ShowScreenHeader(state);
    Keys({" "});
    ShowFileWarning(state, FileWarning::TextFile);
    // A second source moved on by exactly one step must end at the same seed, which shows that the
    // warning draws once whether or not the friendly line appears. A further draw would shift all
    // later random results.
    RandomSource once;
    once.seed = seed;
    once.Step();
    EXPECT_EQ(state.random.seed, once.seed);
    EXPECT_EQ(Row(6), "WARNING");
    EXPECT_EQ(Row(7), "Unable to load text file SAMPLE.DOC, or file does not exist");
    EXPECT_EQ(Row(9), "Please check for errors before trying again");
    EXPECT_EQ(Row(10), "Thank you for your co-operation");
    // The friendly line stands on row 12 and pushes the key prompt down by one row.
    const int pressRow = friendly ? 14 : 13;
    EXPECT_EQ(Row(12), friendly ? "The computer is YOUR friend" : "");
    EXPECT_EQ(Row(pressRow), "Press any key to continue");
  }
}

TEST_F(ConsoleTest, FileWarningKinds) {
  // Indexed by the number of the warning. Kind 5 has no line of its own: row 7 stays empty and the
  // request to check for errors moves up from row 9 to row 8.
  const char* lines[] = {"",
                         "Unable to load sector file",
                         "Unable to save sector file",
                         "",
                         "Unable to load/find the HELP file SW.HLP",
                         ""};
  for (int kind : {1, 2, 4, 5}) {
    // A seed without the friendly line keeps the layout the same for each kind.
    state.random.seed = SeedDrawing(false);
    ShowScreenHeader(state);
    Keys({" "});
    ShowFileWarning(state, static_cast<FileWarning>(kind));
    EXPECT_EQ(Row(7), lines[kind]) << kind;
    EXPECT_EQ(Row(kind == 5 ? 8 : 9), "Please check for errors before trying again") << kind;
  }
}

// Gives each test its own folder as the current directory, so bare file names in
// state.textFileName are found there.
class TextFileTest : public ShellTest {
 protected:
  void SetUp() override {
    pc.disk.SetCurrentDirectory(directory_.string());
    state.beepOn = false;
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the "\r\n" pairs as written on platforms that would otherwise translate
    // the "\n".
    std::ofstream(directory_ / name, std::ios::binary) << bytes;
  }

  // Must be declared before directory_, which is initialised from it.
  ScratchFolder scratch_{"sw_text_file"};
  std::filesystem::path directory_ = scratch_.path();
};

TEST_F(TextFileTest, LinesAreCutTo80Characters) {
  // Only the cut-off part contains the letter b, so a single b on the screen means that the excess
  // was shown or wrapped.
  const std::string longLine = std::string(80, 'a') + std::string(20, 'b');
  WriteFile("NOTES.TXT", "first\r\n" + longLine + "\r\nlast\r\n");
  state.textFileName = "NOTES.TXT";
  state.displayPalette = DisplayPalette::Colour;
  Keys({" "});
  ShowTextFile(state);
  EXPECT_TRUE(state.IoOk);
  EXPECT_EQ(Row(1), "first");
  EXPECT_EQ(Row(2), std::string(80, 'a'));
  const auto& screen = host.screens.back();
  int lastRow = 0;
  for (int row = 0; row < kTextRows; ++row) {
    EXPECT_EQ(screen[row].find('b'), std::string::npos) << row;
    // The row of "last" is searched for and not fixed, since a line of exactly 80 characters may
    // itself move the cursor on.
    if (screen[row] == "last") lastRow = row + 1;
  }
  ASSERT_GT(lastRow, 2);
  EXPECT_EQ(Row(lastRow + 2), "Press Any Key To Continue");
  EXPECT_EQ(pc.console.TextColour(), 14);
}

TEST_F(TextFileTest, InterruptPromptInADemonstration) {
  WriteFile("T.TXT", "one\r\n");
  state.textFileName = "T.TXT";
  state.demoState = DemoState::Running;
  // No key is queued: in a demonstration the prompt is a pause of 1500 ms, not a wait.
  ShowTextFile(state);
  EXPECT_EQ(Row(3), "Press Any Key To Interrupt");
  EXPECT_EQ(pc.clock.ElapsedMs(), 1500);
  state.demoState = DemoState::Interrupted;
  pc.console.ClearScreen();
  // Once the demonstration is interrupted the file is not shown at all, and the cleared screen
  // stays empty.
  ShowTextFile(state);
  EXPECT_EQ(Row(1), "");
}

TEST_F(TextFileTest, MissingFileGivesTheTextFileWarning) {
  state.textFileName = "NOFILE.TXT";
  // Starts as true, so the false below can only come from this call.
  state.IoOk = true;
  Keys({" "});
  ShowTextFile(state);
  EXPECT_FALSE(state.IoOk);
  // Without a screen header the warning starts near the top, on row 2 where it is on row 6 under a
  // header.
  EXPECT_EQ(Row(2), "WARNING");
  EXPECT_EQ(Row(3), "Unable to load text file NOFILE.TXT, or file does not exist");
}

}  // namespace
}  // namespace sw

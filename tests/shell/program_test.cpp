/*
 * Runs start-up and the menus on scripted keys and checks the text screens recorded at the key
 * waits. Entry 0 of host.screens is the screen before the first key was taken. When the script
 * runs out, the wait that finds it empty is recorded too, so n single-key waits leave n + 1
 * screens. The start-up tests enter through ApplySwitches, StartUp or RunProgram; most menu tests
 * call MainLoop on the fixture's own state, so they set the palette, security level and system
 * count themselves where these matter. A run that isn't quit from the keyboard ends with
 * ProgramEnd.
 */
#include "shell/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "shell/shell_fixture.h"

namespace sw {
namespace {

using testing::kScriptEnded;
using testing::ShellTest;

class StartUpTest : public ShellTest {};

// A switch counts only as a whole word, in either case: "-s", "/S", "SC" and "PT" change nothing.
// An unknown word doesn't stop the ones after it, and of several palette switches the last wins,
// so {"C", "M1"} gives Mono1.
TEST_F(StartUpTest, SwitchTable) {
  struct Case {
    std::vector<std::string> args;
    bool beepOn;
    DisplayPalette palette;
    bool skipPrinter, skipTitle;
  };
  const auto kNone = DisplayPalette::NotSelected;
  const Case cases[] = {
      {{"s"}, false, kNone, false, false},
      {{"S"}, false, kNone, false, false},
      {{"-s"}, true, kNone, false, false},
      {{"/S"}, true, kNone, false, false},
      {{"SC"}, true, kNone, false, false},
      {{"c"}, true, DisplayPalette::Colour, false, false},
      {{"m1"}, true, DisplayPalette::Mono1, false, false},
      {{"M2"}, true, DisplayPalette::Mono2, false, false},
      {{"C", "M1"}, true, DisplayPalette::Mono1, false, false},
      {{"M2", "x", "c"}, true, DisplayPalette::Colour, false, false},
      {{"p"}, true, kNone, true, false},
      {{"T", "P", "s"}, false, kNone, true, true},
      {{"M3", "PT", ""}, true, kNone, false, false},
  };
  for (const Case& c : cases) {
    // A new state for each row, so that no row can inherit the beep or palette set by the row
    // before it.
    ProgramState fresh(pc);
    pc.args = c.args;
    const StartUpFlags flags = ApplySwitches(fresh);
    const std::string label = ::testing::PrintToString(c.args);
    EXPECT_EQ(fresh.beepOn, c.beepOn) << label;
    EXPECT_EQ(fresh.displayPalette, c.palette) << label;
    EXPECT_EQ(flags.skipPrinterSetup, c.skipPrinter) << label;
    EXPECT_EQ(flags.skipTitle, c.skipTitle) << label;
  }
}

// The rows are read from the console after the run has returned, so finding the disclaimer there
// shows that this exit leaves the screen standing, unlike the confirmed quit in
// YesQuitsAndClearsTheScreen.
TEST_F(StartUpTest, XAtTheGraphicsQuestionEndsAtOnceWithoutClearing) {
  Keys({"x"});
  EXPECT_EQ(RunProgram(pc), 0);
  EXPECT_EQ(host.screens.size(), 1u);
  EXPECT_EQ(Row(5), "DISCLAIMER - This program does not attempt a realistic simulation");
  EXPECT_EQ(Row(8), "role playing games. It produces a \"friendly\" universe with plenty");
  EXPECT_EQ(Row(11), "This program requires an IBM PC or Compatible with CGA Graphics");
  EXPECT_EQ(Row(14), "IF YOU DO NOT HAVE SUITABLE GRAPHICS, PRESS \"X\" TO EXIT!!!");
  EXPECT_EQ(Row(15), "or press any other key to continue");
  EXPECT_EQ(pc.console.Mode(), VideoMode::Text80);
}

TEST_F(StartUpTest, TheQuestionsChooseThePalette) {
  struct Case {
    const char* answer;
    DisplayPalette palette;
    int cgaPalette;
  };
  // "N" gives the mono palette; the question takes any other key as yes, and "Y" stands for those
  // here.
  const Case cases[] = {{"n", DisplayPalette::Mono1, 3}, {"Y", DisplayPalette::Colour, 2}};
  for (const Case& c : cases) {
    ProgramState fresh(pc);
    pc.args = {"s", "T"};
    // The host is shared by both cases, so the old screens must go for index 2 to mean the third
    // wait of this run.
    host.screens.clear();
    // The space passes the graphics question, the answer goes to the colour question and the "n"
    // declines the printer set-up. The T switch has removed the title, which leaves exactly three
    // waits.
    Keys({" ", c.answer, "n"});
    ASSERT_TRUE(StartUp(fresh));
    EXPECT_EQ(fresh.displayPalette, c.palette);
    EXPECT_EQ(pc.console.Mode(), VideoMode::Graphics4Colour);
    EXPECT_EQ(pc.console.Palette(), c.cgaPalette);
    EXPECT_TRUE(fresh.graphicsActive);
    ASSERT_EQ(host.screens.size(), 3u);
    // The printer question is written below the colour question without clearing it, so both stand
    // on the third screen. Indices start at 0: entry 16 is row 17.
    const auto& printerQuestion = host.screens[2];
    EXPECT_EQ(printerQuestion[16], "Do you have a colour monitor - Press \"N\" if no, or another");
    EXPECT_EQ(printerQuestion[17], "key to continue");
    EXPECT_EQ(printerQuestion[19], "Set-up may be required for your [Epson-compatible] printer:");
    EXPECT_EQ(printerQuestion[20], "Press \"Y\" to set up");
  }
}

// With a palette switch, P and T together, start-up has nothing left to ask, so it must finish
// without a single key wait.
TEST_F(StartUpTest, PaletteSwitchSkipsTheQuestionsAndSeedsFromTheClock) {
  pc.args = {"M2", "P", "T"};
  // A known seed, so that a start-up which forgot to seed would leave 77 and fail the comparison
  // below.
  state.random.seed = 77;
  ASSERT_TRUE(StartUp(state));
  EXPECT_TRUE(host.screens.empty());
  EXPECT_EQ(pc.console.Mode(), VideoMode::GraphicsMono);
  EXPECT_EQ(state.ReportMode, ReportKind::Interactive);
  RandomSource expected;
  expected.SeedFromClock(pc.clock);
  EXPECT_EQ(state.random.seed, expected.seed);
}

TEST_F(StartUpTest, TheStartedHookRunsBeforeTheFirstScreen) {
  pc.args = {"C", "P", "T", "s"};
  // Compared only with null after the run: the state belongs to RunProgramWith, so it must not be
  // read through this pointer once that call has ended.
  ProgramState* seen = nullptr;
  ProgramHooks hooks;
  hooks.started = [&seen](ProgramState& started) {
    EXPECT_FALSE(started.beepOn);  // after the switches
    seen = &started;
    started.grid.At(4, 3) = SystemRecord("433G00 3");
    // Writing a grid cell doesn't change the count, and the menu's "systems in memory" line is
    // expected to show 1.
    started.systemCount = 1;
    started.securityLevel = 2;
  };
  // No keys at all: the first wait ends the run, so the one screen recorded is the main menu as
  // the hook prepared it.
  Keys({});
  try {
    RunProgramWith(pc, hooks);
  } catch (const ProgramEnd&) {
  }
  ASSERT_NE(seen, nullptr);
  ASSERT_EQ(host.screens.size(), 1u);  // the main menu
  EXPECT_EQ(host.screens[0][2],
            "1 systems in memory : Beep is off : Display Colour : Security level 2");
  EXPECT_EQ(host.screens[0][7].substr(0, 3), "N/A");  // S at level 2
}

class MainMenuTest : public ShellTest {
 protected:
  // Runs the menu until the script is used up.
  void RunMenu() {
    // ended_ becomes true only when MainLoop returns by itself, that is after a confirmed quit. A
    // used-up script leaves by ProgramEnd instead, and an exit code other than kScriptEnded fails
    // the test.
    try {
      MainLoop(state);
      ended_ = true;
    } catch (const ProgramEnd& end) {
      ASSERT_EQ(end.exitCode, kScriptEnded);
    }
  }
  // Waits count from 0, and so do the rows: row 20 of the screen is entry 19. at() throws if the
  // run had fewer waits.
  const std::vector<std::string>& Screen(std::size_t wait) const {
    return host.screens.at(wait).rows;
  }

  bool ended_ = false;
};

TEST_F(MainMenuTest, QuitScreen) {
  pc.args = {"C", "P", "T"};
  Keys({"q"});
  try {
    RunProgram(pc);
    FAIL() << "the quit question should wait for a key";
  } catch (const ProgramEnd&) {
  }
  ASSERT_EQ(host.screens.size(), 2u);
  // All 25 rows, with trailing blanks removed. The quit question is written into the menu's own
  // [Q] row.
  const std::vector<std::string> expected = {
      "Stellwright 1.22 (8087)",
      "Time is 9.05 hours on Monday, 3rd of April 1989",
      "No systems in memory : Beep is on : Display Colour : Security level 0",
      "",
      "Press keys for program options",
      "",
      "[G] GENERATE new sector",
      "[S] SAVE sector         [edited or generated sector]",
      "[L] LOAD old sector",
      "",
      "[V] VIEW a sector       [loaded or generated sector]",
      "[Z] ZOOM system details [loaded or generated system]",
      "[E] EDIT solar system   [loaded or generated system]",
      "[D] Sector DATA         [loaded or generated sector]",
      "",
      "[T] TUTORIAL",
      "[R] ROLLING demonstration",
      "",
      "[O] Special OPTIONS",
      "[Q] QUIT           Are you SURE you want to quit?",
      "",
      "[I] INFORMATION         [H] HELP",
      "",
      "",
      ""};
  EXPECT_EQ(host.screens[1].rows, expected);
  // Cell takes column and row from 0, so this is column 20 of row 20. "[Q] QUIT" has 8 characters
  // and 11 blanks follow, which puts the "A" of "Are" at index 19.
  const TextCell& question = pc.console.Cell(19, 19);
  EXPECT_EQ(question.character, 'A');
  EXPECT_EQ(question.colour, 12);
  EXPECT_TRUE(question.blink);
  EXPECT_EQ(pc.console.Cell(18, 19).character, ' ');
}

TEST_F(MainMenuTest, YesQuitsAndClearsTheScreen) {
  pc.args = {"C", "P", "T"};
  Keys({"q", "y"});
  EXPECT_EQ(RunProgram(pc), 0);
  for (int row = 1; row <= kTextRows; ++row) EXPECT_EQ(Row(row), "") << row;
}

TEST_F(MainMenuTest, AnythingButYesGoesOn) {
  state.displayPalette = DisplayPalette::Colour;
  // The last refusal is an extended key, whose two bytes arrive together. Its "H" must be consumed
  // with it; left over, it would reach the main menu as the key for help and upset the six waits.
  // The menu stands at waits 0, 2 and 4, the question at 1, 3 and 5.
  Keys({"Q", "n", "Q", "\x1bH", "Q", "Y"});
  RunMenu();
  EXPECT_TRUE(ended_);
  EXPECT_EQ(state.mainMode, kModeQuit);
  ASSERT_EQ(host.screens.size(), 6u);
  for (std::size_t wait : {0u, 2u, 4u}) {
    EXPECT_EQ(Screen(wait)[19], "[Q] QUIT") << wait;
    EXPECT_EQ(Screen(wait)[21], "[I] INFORMATION         [H] HELP") << wait;
  }
}

TEST_F(MainMenuTest, SecurityLevelsMarkForbiddenOptions) {
  struct Case {
    int level;
    std::vector<int> marked;  // rows
  };
  // The marks only grow with the level: 2 forbids SAVE and EDIT, 3 adds GENERATE, and 4 adds ZOOM
  // and DATA.
  const Case cases[] = {{0, {}}, {1, {}}, {2, {8, 13}}, {3, {7, 8, 13}}, {4, {7, 8, 12, 13, 14}}};
  const int rows[] = {7, 8, 9, 11, 12, 13, 14, 16, 17, 19, 20, 22};
  for (const Case& c : cases) {
    state.securityLevel = c.level;
    state.displayPalette = DisplayPalette::Colour;
    host.screens.clear();
    // The script is empty, so the run ends at the menu's first wait.
    RunMenu();
    const auto& screen = Screen(0);
    for (int row : rows) {
      const bool marked = std::find(c.marked.begin(), c.marked.end(), row) != c.marked.end();
      EXPECT_EQ(screen[row - 1].substr(0, 3) == "N/A", marked) << c.level << " row " << row;
      EXPECT_EQ(screen[row - 1][0] == '[', !marked) << c.level << " row " << row;
    }
    // Levels without marks have no first marked row to look at. For the others the cursor and
    // colour are checked as well, since marking must leave them at column 1 of row 21 and colour
    // 10.
    if (!c.marked.empty()) {
      EXPECT_EQ(pc.console.Cell(0, c.marked[0] - 1).colour, 4);
      EXPECT_EQ(pc.console.WhereY(), 21);
      EXPECT_EQ(pc.console.WhereX(), 1);
      EXPECT_EQ(pc.console.TextColour(), 10);
    }
  }
}

// Every gated key at every level: a forbidden one leaves the menu as it was, any other opens its
// option.
TEST_F(MainMenuTest, SecurityLevelsIgnoreForbiddenKeys) {
  // Indexed by security level: at level 2, for instance, S and E are ignored. The letters match
  // the rows marked in the test above.
  const std::string forbidden[] = {"", "", "SE", "GSE", "GSZED"};
  for (int level = 0; level <= 4; ++level) {
    for (char key : std::string("GSZED")) {
      state.securityLevel = level;
      // Set again for each key, so that no run depends on what the option before it left behind. A
      // count above zero also gives the options that need a sector something to work on.
      state.systemCount = 12;
      host.screens.clear();
      Keys({std::string(1, key)});
      RunMenu();
      ASSERT_GE(host.screens.size(), 2u) << level << key;
      const bool ignored = Screen(1) == Screen(0);
      EXPECT_EQ(ignored, forbidden[level].find(key) != std::string::npos) << level << key;
    }
  }
}

TEST_F(MainMenuTest, ZoomNeedsASectorAndLevelBelowFour) {
  enum Outcome { kWarning, kZoomMenu, kNothing };
  struct Case {
    int level, systems;
    Outcome outcome;
  };
  // The last row fixes the order of the checks: at level 4 the key is dropped before the sector is
  // looked at, so even an empty memory brings no warning.
  const Case cases[] = {{0, 0, kWarning},
                        {0, 12, kZoomMenu},
                        {3, 12, kZoomMenu},
                        {4, 12, kNothing},
                        {4, 0, kNothing}};
  for (const Case& c : cases) {
    state.securityLevel = c.level;
    state.systemCount = c.systems;
    host.screens.clear();
    Keys({"z"});
    RunMenu();
    ASSERT_EQ(host.screens.size(), 2u);
    const auto& next = Screen(1);
    // std::find compares whole rows, so both texts must stand alone on theirs.
    const bool warned =
        std::find(next.begin(), next.end(), "WARNING") != next.end() &&
        std::find(next.begin(), next.end(), "Please choose another option") != next.end();
    EXPECT_EQ(warned, c.outcome == kWarning) << c.level << " " << c.systems;
    EXPECT_EQ(next[4] == "Please select option:", c.outcome == kZoomMenu)
        << c.level << " " << c.systems;
    if (c.outcome == kNothing) {
      EXPECT_EQ(next, Screen(0)) << c.level;
    }
  }
}

TEST_F(MainMenuTest, ZoomMenuText) {
  state.systemCount = 5;
  Keys({"Z", "x"});
  RunMenu();
  ASSERT_EQ(host.screens.size(), 3u);
  const std::vector<std::string> menu = {"Please select option:",
                                         "[Z] ZOOM into one solar system",
                                         "[P] PLANETARIUM view of one solar system",
                                         "",
                                         "[G] GRAND tour of sector",
                                         "",
                                         "[H] HELP",
                                         "",
                                         "Any other key for main menu"};
  const auto& screen = Screen(1);
  EXPECT_EQ(std::vector<std::string>(screen.begin() + 4, screen.begin() + 13), menu);
  EXPECT_EQ(Screen(2)[4], "Press keys for program options");
}

TEST_F(MainMenuTest, ZoomMenuComesBackAfterItsHelp) {
  state.systemCount = 5;
  // The spaces page through the help, and the next one counts as "any other key" at the zoom menu
  // and returns to the main menu. Spaces left over are ignored there, so the test needn't know how
  // many pages the help has.
  Keys({"Z", "H", " ", " ", " ", " "});
  RunMenu();
  int zoomMenus = 0;
  for (const auto& screen : host.screens) zoomMenus += screen[4] == "Please select option:";
  EXPECT_GE(zoomMenus, 2);
  EXPECT_EQ(host.screens.back()[4], "Press keys for program options");
}

TEST_F(MainMenuTest, GrandTourIsAnnouncedAndRunsAsADemonstration) {
  state.systemCount = 5;
  state.beepOn = false;
  state.displayPalette = DisplayPalette::Colour;
  // Both keys are spent before the tour begins. It must therefore come back to the main menu
  // without one, where the script runs out.
  Keys({"Z", "G"});
  RunMenu();
  EXPECT_EQ(state.demoState, DemoState::Off);
  ASSERT_FALSE(host.pauses.empty());
  // The announcement is a timed pause, not a key wait, so it is found in host.pauses and not in
  // host.screens.
  const auto& announcement = host.pauses.front();
  EXPECT_EQ(announcement.ms, 3000);
  EXPECT_NE(std::find(announcement.screen.begin(), announcement.screen.end(),
                      "PRESS ANY KEY TO INTERRUPT TOUR"),
            announcement.screen.end());
  EXPECT_EQ(host.screens.back()[4], "Press keys for program options");
}

TEST_F(MainMenuTest, GenerateSetsTheGenerateMode) {
  for (int level : {0, 3}) {
    state.securityLevel = level;
    // Reset for both levels: at level 3 the key is ignored and the 0 must survive.
    state.mainMode = 0;
    Keys({"g"});
    RunMenu();
    EXPECT_EQ(state.mainMode, level < 3 ? kModeGenerate : 0) << level;
  }
}

TEST_F(MainMenuTest, QuitPasswordIsComparedWithTheCodeWord) {
  // The typed password is also preset in enteredCode, so the check holds whether or not the
  // password reading consumes the keys.
  struct Case {
    std::string codeWord, typed;
    bool asked;
  };
  // Neither word holds a main menu key.
  const Case cases[] = {{"BJKN", "BJKN", true}, {"BJKN", "BJK", false}};
  for (const Case& c : cases) {
    state.mainMode = 0;
    state.securityLevel = 2;
    state.codeWord = c.codeWord;
    state.enteredCode = c.typed;
    host.screens.clear();
    Keys({"Q", c.typed + "\r"});
    RunMenu();
    // False in both cases: even with the right password the script runs out at the question,
    // before any answer.
    EXPECT_FALSE(ended_);
    EXPECT_EQ(EverShown("Are you SURE you want to quit?"), c.asked) << c.typed;
  }
}

TEST_F(MainMenuTest, QuitWithoutPasswordBelowLevelTwo) {
  state.securityLevel = 1;
  state.codeWord = "BJKN";
  // No password is typed although a code word is set. If one were asked for at level 1, it would
  // swallow the "Y" and the menu would not end.
  Keys({"Q", "Y"});
  RunMenu();
  EXPECT_TRUE(ended_);
}

TEST_F(MainMenuTest, EditorChangesTheNumberOfSystemsInMemory) {
  // Two systems; the editor creates a third in an empty cell, then deletes all three in turn.
  state.grid.At(1, 1) = "113G5";
  state.grid.At(5, 5) = "557K0";
  state.systemCount = 2;
  // Choosing the empty cell (8, 8) in the editor is enough to create a system there; the X then
  // leaves the editor.
  Keys({"E", "C", "88\r", "X"});
  RunMenu();
  EXPECT_EQ(state.systemCount, 3);
  EXPECT_EQ(host.screens.back()[2],
            "3 systems in memory : Beep is on : Display Not Selected : Security level 0");
  // All three rounds are queued first and played by the single RunMenu below, each one choosing a
  // cell, deleting it with D and Y, and leaving.
  for (const char* cell : {"11\r", "55\r", "88\r"}) Keys({"E", "C", cell, "D", "Y", "X"});
  RunMenu();
  EXPECT_EQ(state.systemCount, 0);
  EXPECT_EQ(host.screens.back()[2],
            "No systems in memory : Beep is on : Display Not Selected : Security level 0");
  host.screens.clear();
  Keys({"V"});
  RunMenu();
  ASSERT_EQ(host.screens.size(), 2u);
  EXPECT_NE(std::find(Screen(1).begin(), Screen(1).end(), "WARNING"), Screen(1).end());
}

}  // namespace
}  // namespace sw

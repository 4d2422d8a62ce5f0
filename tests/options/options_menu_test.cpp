/*
 * Runs the options menu on scripted keys and checks both the state it leaves and the text it
 * shows. The state carries over from one run to the next within a test, so loops set their
 * starting value again before each run. Screens are recorded as each key is read, which is why a
 * page is looked for at the index of the key that follows it.
 */
#include <gtest/gtest.h>

#include <string>

#include "options/options.h"
#include "options_fixture.h"

namespace sw {
namespace {

using testing::OptionsTest;

class OptionsMenuTest : public OptionsTest {
 protected:
  // Each character becomes an entry of its own, for one key wait each. The closing X leaves the
  // menu; without it the script would run out and end the run with ProgramEnd.
  void Press(const std::string& keys) {
    host.keys.clear();
    for (char c : keys) Keys({std::string(1, c)});
    Keys({"X"});
    OptionsMenu(state);
  }
};

TEST_F(OptionsMenuTest, ToneDoublesAndWrapsToFiftyAboveThirtyTwoHundred) {
  // From 400 the tone goes 800, 1600, 3200; the next doubling, 6400, is too high and gives 50.
  // Three more presses lead back to 400.
  const std::pair<int, int> cases[] = {{1, 800}, {3, 3200}, {4, 50}, {5, 100}, {7, 400}};
  for (auto [presses, tone] : cases) {
    state.beepTone = 400;
    Press(std::string(presses, 'T'));
    EXPECT_EQ(state.beepTone, tone) << presses;
  }
  // The last case ended on 400, so that is the figure on the screen.
  EXPECT_NE(Screen().find("[T] Change beep TONE, currently : 400"), std::string::npos);
}

TEST_F(OptionsMenuTest, MapPrinterTypeCyclesBackToTheSmallEpsonMap) {
  for (int presses = 1; presses <= 4; ++presses) {
    state.mapPrinterType = kPrinterEpsonSmall;
    Press(std::string(presses, 'M'));
    EXPECT_EQ(state.mapPrinterType, (kPrinterEpsonSmall + presses) % 4);
  }
  EXPECT_NE(Screen().find("currently : Epson graphics\n  - small fast map"), std::string::npos);
}

TEST_F(OptionsMenuTest, ColourCyclesThePalettesAndOffersTheNext) {
  struct Case {
    DisplayPalette from, to;
    int graphicsPalette;
    const char* offered;
  };
  // The menu offers the palette after the new one: from Mono 1 it changes to Mono 2 and then
  // offers Colour.
  const Case cases[] = {
      {DisplayPalette::Mono1, DisplayPalette::Mono2, 1, "Colour [Red / Yellow / Green]"},
      {DisplayPalette::Mono2, DisplayPalette::Colour, 2, "Mono 1 [Cyan / Magenta / White]"},
      {DisplayPalette::Colour, DisplayPalette::Mono1, 3,
       "Mono 2 [Red / White / Blue, not all CGA cards]"},
  };
  for (const Case& c : cases) {
    state.displayPalette = c.from;
    int polls = 0, paletteShown = -1;
    // The hook refers to this round's counters, so each round has to install its own before
    // pressing keys.
    host.onPoll = [&](Pc& p) {
      ++polls;
      // Polls in text mode leave the value alone, so it still holds the last graphics palette
      // after the menu is back.
      if (p.console.IsGraphics()) paletteShown = p.console.Palette();
    };
    Press("C");
    EXPECT_EQ(state.displayPalette, c.to);
    EXPECT_EQ(paletteShown, c.graphicsPalette);
    EXPECT_EQ(polls, 158);  // the title animation ran through all its steps
    EXPECT_NE(Screen().find(std::string("[C] Change COLOUR palette to ") + c.offered),
              std::string::npos);
  }
}

TEST_F(OptionsMenuTest, BeepTogglesAndHelpNamesTheOptionsMenu) {
  WriteBytes("SW.HLP", "*OPTIONS MENU\r\noptions page\r\n+\r\n");
  Press("BB B");
  EXPECT_TRUE(state.beepOn);  // off in the fixture, then three toggles
  host.keys.clear();
  // Dropping the earlier screens makes index 0 the menu at the H key and index 1 the help page.
  host.screens.clear();
  Keys({"H", " ", "k", "X"});
  OptionsMenu(state);
  EXPECT_NE(host.screens[1].find("options page"), std::string::npos);
}

TEST_F(OptionsMenuTest, UserDirectoryListsEachKindOnALineOfItsOwn) {
  WriteBytes("ALPHA.SEC", "");
  WriteBytes("NOTES.TXT", "");
  Keys({"U", "k", "X"});
  OptionsMenu(state);
  ASSERT_GE(host.screens.size(), 2u);
  const std::string listing =
      std::string(11, ' ') + "ALPHA.SEC\n\n" + std::string(11, ' ') + "NOTES.TXT\n";
  const std::string& screen = host.screens[1].text;
  const std::size_t at = screen.find(listing);
  ASSERT_NE(at, std::string::npos) << screen;
  // Then the free space in kilobytes (the disk's free space may move while the test runs).
  const std::string freeLine = screen.substr(at + listing.size());
  // The first character that is not a digit must be the blank before "kbytes", so the figure is
  // unbroken; the next check rules out a missing figure.
  EXPECT_EQ(freeLine.find_first_not_of("0123456789"), freeLine.find(" kbytes free\n"));
  EXPECT_GT(freeLine.find(" kbytes free\n"), 0u);
}

}  // namespace
}  // namespace sw

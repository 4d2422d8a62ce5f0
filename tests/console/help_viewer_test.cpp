/*
 * Checks how ShowHelp finds and pages through sections of a help file written for each test. A
 * section starts at a line of "*" and its title and runs to a line with "+". The menu's section
 * comes first; a key from the given list then shows the section titled with the menu name plus
 * that key, and one more key ends the help. The tests read the pages from the screens kept at each
 * key wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/help_viewer.h"
#include "options/options_fixture.h"
#include "platform/disk.h"

namespace sw {
namespace {

using testing::OptionsTest;

// Notes outside sections, a key's section placed before its menu's section, lines of more than
// 80 characters, a section without its closing "+" at the end.
const std::string kHelpFile =
    "notes outside every section\r\n"
    "*EDIT MENUP\r\nedit p page\r\n+\r\n"
    "*EDIT MENU\r\nedit page\r\n+\r\n"
    "*DATA MENUV\r\nmisplaced v page\r\n+\r\n"
    "*DATA MENU\r\ndata page\r\n" +
    std::string(80, 'd') +
    "TAIL\r\n+\r\n"
    "between sections\r\n"
    "*DATA MENUV\r\nview page\r\n+\r\n"
    "*data menuB\r\nlower case header\r\n+\r\n"
    "*COPYRIGHT\r\ncopyright page\r\n+\r\n"
    "*OPEN\r\nunclosed page\r\n";

class HelpTest : public OptionsTest {
 protected:
  HelpTest() { WriteBytes("SW.HLP", kHelpFile); }
  // The screen at the key wait that ended each page: first the menu's, then the key's.
  std::string PageAt(std::size_t wait) const {
    return wait < host.screens.size() ? host.screens[wait].text : std::string();
  }
};

TEST_F(HelpTest, MenuSectionThenTheKeysSection) {
  // Three keys make three waits: screens 0 and 1 are both the menu page, as Q changes nothing, and
  // screen 2 is the page for V.
  Keys({"Q", "V", "k"});  // Q is not in the list: read and ignored
  ShowHelp(state, "DATA MENU", " BPAVXD");
  EXPECT_TRUE(state.IoOk);
  EXPECT_EQ(state.lastKey, 'K');
  const std::string menuPage = PageAt(0);
  EXPECT_NE(menuPage.find("\ndata page\n" + std::string(80, 'd')), std::string::npos);
  // The line of 80 d's is cut at the screen width, so TAIL is not carried over to the next row.
  EXPECT_EQ(menuPage.find("TAIL"), std::string::npos);
  EXPECT_EQ(menuPage.find("notes"), std::string::npos);
  EXPECT_NE(menuPage.find(".......press any key"), std::string::npos);
  EXPECT_EQ(PageAt(1), menuPage);
  const std::string keyPage = PageAt(2);
  EXPECT_NE(keyPage.find("view page"), std::string::npos);
  // The file has two DATA MENUV sections, and the one standing before DATA MENU is passed over.
  EXPECT_EQ(keyPage.find("misplaced"), std::string::npos);
  EXPECT_EQ(keyPage.find("between"), std::string::npos);
  EXPECT_EQ(host.screens.size(), 3u);
}

TEST_F(HelpTest, SpaceShowsNoSecondSection) {
  Keys({" ", "k"});
  ShowHelp(state, "DATA MENU", " BPAVXD");
  // A space is in the list but leads to no section: the menu page stays up for the second wait.
  EXPECT_EQ(PageAt(1), PageAt(0));
  EXPECT_EQ(state.lastKey, 'K');
}

TEST_F(HelpTest, HashShowsTheCopyrightSection) {
  // "#" works although the list passed in does not contain it.
  Keys({"#", "k"});
  ShowHelp(state, "EDIT MENU", " POZDGSMCX");
  EXPECT_NE(PageAt(1).find("copyright page"), std::string::npos);
  EXPECT_EQ(PageAt(1).find("edit page"), std::string::npos);
}

TEST_F(HelpTest, KeySectionBeforeItsMenuIsNeverShown) {
  Keys({"P", "k"});
  ShowHelp(state, "EDIT MENU", " POZDGSMCX");
  EXPECT_NE(PageAt(0).find("edit page"), std::string::npos);
  // The search for the key's section goes on from the end of the menu's section and does not
  // return to the start, so the key page holds just its prompt. This does not count as an error.
  EXPECT_EQ(PageAt(1).find("edit p page"), std::string::npos);
  EXPECT_NE(PageAt(1).find(".......press any key"), std::string::npos);
  EXPECT_TRUE(state.IoOk);
}

TEST_F(HelpTest, HeadersCompareCaseSensitively) {
  Keys({"B", "k"});
  ShowHelp(state, "DATA MENU", " BPAVXD");
  EXPECT_EQ(PageAt(1).find("lower case header"), std::string::npos);
}

TEST_F(HelpTest, SectionWithoutItsEndRunsToTheEndOfTheFile) {
  Keys({" ", "k"});
  ShowHelp(state, "OPEN", " ");
  EXPECT_NE(PageAt(0).find("unclosed page"), std::string::npos);
  EXPECT_TRUE(state.IoOk);
}

TEST_F(HelpTest, MissingHelpFileWarnsAndReturns) {
  std::filesystem::remove(dir / "SW.HLP");
  Keys({"k"});
  ShowHelp(state, "MAIN MENU", " GSLVZEDTROQI");
  EXPECT_FALSE(state.IoOk);
  // The single stop is the warning's own; no page or prompt follows it.
  ASSERT_EQ(host.screens.size(), 1u);
  EXPECT_NE(host.screens[0].find("Unable to load/find the HELP file SW.HLP"), std::string::npos);
}

TEST_F(HelpTest, ReadFailureWarns) {
  pc.disk.FailNext(DiskOperation::Read, kDiskReadFault, 2);
  // The first key answers the warning. The help is not abandoned after it, so the other two keys
  // serve the usual waits and three screens are kept.
  Keys({"k", " ", "k"});
  ShowHelp(state, "DATA MENU", " BPAVXD");
  EXPECT_NE(PageAt(0).find("Unable to load/find the HELP file SW.HLP"), std::string::npos);
  EXPECT_FALSE(state.IoOk);
  EXPECT_EQ(host.screens.size(), 3u);
}

TEST_F(HelpTest, DemonstrationPausesDoNotHoldThePrompt) {
  state.demoState = DemoState::Running;
  // Q is not in the list, and a demonstration pause leaves lastKey alone, so a prompt that
  // insisted on a listed key would never end.
  state.lastKey = 'Q';
  ShowHelp(state, "DATA MENU", " BPAVXD");  // returns without any key wait
  EXPECT_TRUE(host.screens.empty());
}

}  // namespace
}  // namespace sw

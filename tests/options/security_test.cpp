/*
 * Tests entering the code word and the security menu that guards the level with it. At level 0 the
 * menu takes a new word and then a level; at a raised level the stored word has to be typed before
 * the level can change. The word and level stay in the state between runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "options/options.h"
#include "options_fixture.h"

namespace sw {
namespace {

using testing::OptionsTest;

class SecurityTest : public OptionsTest {};

TEST_F(SecurityTest, CodeWordIsUpperCasedAndEchoedAsOneStarPerKey) {
  pc.console.SetMode(VideoMode::Text80);
  Keys({"a", "b", "c", "\r"});
  ReadCodeWord(state);
  EXPECT_EQ(state.enteredCode.str(), "ABC");
  // Enter is echoed too: three letters and Enter make four stars.
  EXPECT_EQ(testing::TextRow(pc, 1), "****");
}

TEST_F(SecurityTest, CodeWordKeepsTwentyCharactersButEchoesEveryKey) {
  pc.console.SetMode(VideoMode::Text80);
  for (char c : std::string("abcdefghijklmnopqrstuvwxy")) Keys({std::string(1, c)});
  Keys({"\x1bH", "\r"});  // an arrow key counts as a space, past the capacity here
  ReadCodeWord(state);
  EXPECT_EQ(state.enteredCode.str(), "ABCDEFGHIJKLMNOPQRST");
  // 25 letters, the arrow key and Enter make 27 stars, though only the first 20 characters are
  // kept.
  EXPECT_EQ(testing::TextRow(pc, 1), std::string(27, '*'));
}

TEST_F(SecurityTest, LevelZeroStoresTheNewWordAndShowsItOnlyOnRequest) {
  // The 7 is not accepted as a level, so the 2 after it sets the level.
  Keys({"abc", "\r", "7", "2", "P"});
  SecurityMenu(state);
  EXPECT_EQ(state.codeWord.str(), "ABC");
  EXPECT_EQ(state.securityLevel, 2);
  ASSERT_GE(host.screens.size(), 2u);
  EXPECT_NE(host.screens[1].find("\n***\n"), std::string::npos);
  // P is the last key read, so the word it reveals is on the final screen but on none of the
  // recorded ones.
  for (const auto& screen : host.screens) EXPECT_EQ(screen.find("ABC"), std::string::npos);
  EXPECT_NE(Screen().find("The password is >>ABC<<"), std::string::npos);
  // The word lives in memory only: nothing reaches the disk or the printer.
  EXPECT_EQ(FileNames().size(), 0u);
  EXPECT_EQ(pc.printer.BytesWritten(), 0u);
}

TEST_F(SecurityTest, RaisedLevelNeedsTheWordInEitherCase) {
  struct Case {
    std::string typed;
    bool accepted;
  };
  // "ab" and "abcd" show that neither a beginning of the word nor a longer text containing it will
  // do.
  const Case cases[] = {{"abc", true}, {"ABC", true},   {"aBc", true}, {"abd", false},
                        {"ab", false}, {"abcd", false}, {"", false}};
  for (const Case& c : cases) {
    host.keys.clear();
    // An accepted round leaves the level at 3, so each round starts again from 1.
    state.securityLevel = 1;
    state.codeWord = "ABC";
    Keys({c.typed, "\r", "3", "x"});
    SecurityMenu(state);
    EXPECT_EQ(state.securityLevel, c.accepted ? 3 : 1) << c.typed;
    EXPECT_EQ(state.codeWord.str(), "ABC") << c.typed;
    EXPECT_EQ(Screen().find("SORRY - WRONG CODE WORD") != std::string::npos, !c.accepted)
        << c.typed;
  }
}

TEST_F(SecurityTest, EmptyWordAtLevelZeroMakesEnterAloneTheWord) {
  // Three keys for each run: the first sets an empty word and level 1, the second passes with
  // Enter alone and returns to 0.
  Keys({"\r", "1", "x", "\r", "0", "x"});
  SecurityMenu(state);
  EXPECT_EQ(state.securityLevel, 1);
  SecurityMenu(state);
  EXPECT_EQ(state.securityLevel, 0);
  EXPECT_TRUE(state.codeWord.empty());
}

}  // namespace
}  // namespace sw

/*
 * Feeds scripted host keys to a Pc and checks what its keyboard returns. The line tests also read
 * the echo back from the console cells.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "scripted_host.h"

namespace sw {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  std::string Row(int row, int length) {
    std::string s;
    for (int c = 0; c < length; ++c) s += static_cast<char>(pc.console.Cell(c, row).character);
    return s;
  }
  // Must stay declared before pc, which is constructed from it.
  test::ScriptedHost host;
  Pc pc{host};
};

// Once the script is used up, the second ReadKey throws ProgramEnd.
TEST_F(KeyboardTest, ReadKeyWaitsThroughTheHostAndPresentsFirst) {
  host.keys = {"x"};
  EXPECT_EQ(pc.keyboard.ReadKey(), 'x');
  EXPECT_EQ(host.presents, 1);
  EXPECT_THROW(pc.keyboard.ReadKey(), ProgramEnd);
}

TEST_F(KeyboardTest, ExtendedKeysArriveAsEscapeAndCode) {
  host.keys = {"\x1bH"};
  EXPECT_EQ(pc.keyboard.ReadKey(), kKeyEsc);
  EXPECT_TRUE(pc.keyboard.KeyPressed());
  EXPECT_EQ(pc.keyboard.ReadKey(), kExtendedUp);
  EXPECT_EQ(pc.keyboard.Pending(), 0u);
}

// Three calls make three polls, so a waiting key does not stop the polling.
TEST_F(KeyboardTest, KeyPressedPollsTheHostAndDoesNotConsume) {
  EXPECT_FALSE(pc.keyboard.KeyPressed());
  host.keysAtNextPoll = "k";
  EXPECT_TRUE(pc.keyboard.KeyPressed());
  EXPECT_TRUE(pc.keyboard.KeyPressed());
  EXPECT_EQ(host.polls, 3);
  EXPECT_EQ(pc.keyboard.ReadKey(), 'k');
}

TEST_F(KeyboardTest, ReadLineEditsWithBackspaceAndIgnoresOtherKeys) {
  pc.console.Write("> ");
  // Backspace on an empty line, a tab, an arrow key (Esc + "K") are ignored.
  host.keys = {"\bab", "\b\tc\x1bK", "d\r"};
  EXPECT_EQ(pc.keyboard.ReadLine(20), "acd");
  EXPECT_EQ(Row(0, 6), "> acd ");
  EXPECT_EQ(pc.console.WhereX(), 1);
  EXPECT_EQ(pc.console.WhereY(), 2);
}

// With abc stored, d is dropped, so the backspace removes c and x takes its place.
TEST_F(KeyboardTest, ReadLineStopsStoringAtCapacity) {
  host.keys = {"abcd\bx\r"};
  EXPECT_EQ(pc.keyboard.ReadLine(3), "abx");
  EXPECT_EQ(Row(0, 4), "abx ");
}

}  // namespace
}  // namespace sw

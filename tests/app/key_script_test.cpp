/*
 * Checks what ParseKeyScript makes of a script: which keys, shots and waits come out, in which
 * order, and where a malformed script is reported. Keys reduces a script of keys to one byte
 * string per keystroke, so an extended key is a single entry of two bytes. Error offsets count
 * from zero, and DescribeScriptPosition turns them into character, line and column counted from
 * one.
 */
#include "app/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw {
namespace {

// The bytes of every keystroke of a script that holds only keys.
std::vector<std::string> Keys(std::string_view text) {
  const KeyScriptParse parse = ParseKeyScript(text);
  EXPECT_TRUE(parse.ok) << text << ": " << parse.error.message;
  std::vector<std::string> keys;
  for (const ScriptStep& step : parse.script.steps) {
    // get_if gives null for a shot or a wait; such a step fails the test and is left out of the
    // result.
    const auto* key = std::get_if<ScriptKey>(&step);
    EXPECT_NE(key, nullptr) << text;
    if (key) keys.push_back(key->bytes);
  }
  return keys;
}

TEST(KeyScript, NamedKeysGiveTheirBytes) {
  // The literals of F7 to F10 are split because a hex escape takes in every hex digit that
  // follows: unsplit, "\x1bA" would be one escape of value 0x1BA. The last three rows show that
  // case and a space before the closing brace do not matter.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"{Enter}", "\r"},
      {"{Esc}", "\x1b"},
      {"{Tab}", "\t"},
      {"{Backspace}", "\b"},
      {"{Space}", " "},
      {"{Up}", "\x1bH"},
      {"{Down}", "\x1bP"},
      {"{Left}", "\x1bK"},
      {"{Right}", "\x1bM"},
      {"{Home}", "\x1bG"},
      {"{End}", "\x1bO"},
      {"{PgUp}", "\x1bI"},
      {"{PgDn}", "\x1bQ"},
      {"{Ins}", "\x1bR"},
      {"{Del}", "\x1bS"},
      {"{F1}", "\x1b;"},
      {"{F2}", "\x1b<"},
      {"{F3}", "\x1b="},
      {"{F4}", "\x1b>"},
      {"{F5}", "\x1b?"},
      {"{F6}", "\x1b@"},
      {"{F7}",
       "\x1b"
       "A"},
      {"{F8}",
       "\x1b"
       "B"},
      {"{F9}",
       "\x1b"
       "C"},
      {"{F10}",
       "\x1b"
       "D"},
      {"{enter}", "\r"},
      {"{UP}", "\x1bH"},
      {"{f10 }",
       "\x1b"
       "D"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Keys(c.name), std::vector<std::string>{c.bytes}) << c.name;
  }
}

TEST(KeyScript, CharactersBracesAndLineBreaks) {
  EXPECT_EQ(Keys("aZ9 ~"), (std::vector<std::string>{"a", "Z", "9", " ", "~"}));
  // Only the opening brace is doubled to type it; a closing brace outside a key name stands for
  // itself.
  EXPECT_EQ(Keys("{{x}"), (std::vector<std::string>{"{", "x", "}"}));
  EXPECT_EQ(Keys("{{Enter}"), (std::vector<std::string>{"{", "E", "n", "t", "e", "r", "}"}));
  // Line breaks only wrap the script: {Enter} is the Enter key.
  EXPECT_EQ(Keys("G\r\nS\n{Enter}\n"), (std::vector<std::string>{"G", "S", "\r"}));
  EXPECT_TRUE(Keys("").empty());
  EXPECT_TRUE(Keys("\n\n").empty());
}

TEST(KeyScript, ShotsAndWaitsKeepTheirPlace) {
  const KeyScriptParse parse = ParseKeyScript("x{Shot menu-1}{WAIT 250}{shot a_b.c}{Wait 0}y");
  ASSERT_TRUE(parse.ok) << parse.error.message;
  const std::vector<ScriptStep> expected{ScriptKey{"x"},      ScriptShot{"menu-1"}, ScriptWait{250},
                                         ScriptShot{"a_b.c"}, ScriptWait{0},        ScriptKey{"y"}};
  EXPECT_EQ(parse.script.steps, expected);
  // The longest wait accepted, nine digits; 1000000000 is refused in the table of malformed
  // scripts.
  const KeyScriptParse longest = ParseKeyScript("{Wait 999999999}");
  ASSERT_TRUE(longest.ok);
  EXPECT_EQ(longest.script.steps, std::vector<ScriptStep>{ScriptWait{kMaxScriptWaitMs}});
}

TEST(KeyScript, MalformedScriptsNameTheOffendingCharacter) {
  // An offset points at the faulty part, not at the start of the step: in x{Wait 12x} it is 9, the
  // x after the digits. An unclosed step is reported at its opening brace. The 23-digit wait
  // exceeds 64 bits and still has to come out as too long.
  const struct {
    std::string text;
    std::size_t offset;
    const char* message;  // a part of the message
  } cases[] = {
      {"ab{Foo}", 3, "unknown key name \"Foo\""},
      {"ab{Enter", 2, "unclosed"},
      {"{Up\n}", 0, "unclosed"},
      {"{a{b}", 0, "unclosed"},
      {"{}", 1, "missing key name"},
      {"{ Enter}", 1, "missing key name"},
      {"{Enter 5}", 7, "takes no argument"},
      {"{Wait}", 5, "needs a number"},
      {"x{Wait 12x}", 9, "not a number"},
      {"{Wait -5}", 6, "not a number"},
      {"{Wait 1000000000}", 6, "too long"},
      {"{Wait 99999999999999999999999}", 6, "too long"},
      {"{Shot}", 5, "needs a name"},
      {"{Shot a/b}", 7, "screenshot name"},
      {"{Shot a b}", 7, "screenshot name"},
      {"{Shot ../x}", 6, "cannot begin with '.'"},
      {"{Shot .hidden}", 6, "cannot begin with '.'"},
      {"a\tb", 1, "control character"},
      {std::string("ok\0", 3), 2, "control character"},
      {"caf\xc3\xa9", 3, "not an ASCII character"},
  };
  for (const auto& c : cases) {
    const KeyScriptParse parse = ParseKeyScript(c.text);
    EXPECT_FALSE(parse.ok) << c.text;
    EXPECT_EQ(parse.error.offset, c.offset) << c.text;
    EXPECT_NE(parse.error.message.find(c.message), std::string::npos)
        << c.text << ": " << parse.error.message;
  }
}

TEST(KeyScript, PositionsCountCharactersLinesAndColumnsFromOne) {
  EXPECT_EQ(DescribeScriptPosition("{Foo}", 1), "character 2 (line 1, column 2)");
  EXPECT_EQ(DescribeScriptPosition("ab\ncd{x", 5), "character 6 (line 2, column 3)");
  EXPECT_EQ(DescribeScriptPosition("", 0), "character 1 (line 1, column 1)");
}

}  // namespace
}  // namespace sw

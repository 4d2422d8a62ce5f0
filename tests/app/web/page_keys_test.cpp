/*
 * Checks how a browser's key events become the bytes a PC keyboard delivers. TranslatePageKey
 * takes a key's name and its modifier bits and gives one byte, an Esc and a second code for an
 * extended key, or nothing if the browser is to keep the event. The last test covers the helpers
 * for Ctrl letters and typed text.
 */
#include "app/web/page_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "app/pc_keys.h"

namespace sw {
namespace {

TEST(PageKeys, KeyEventsTypeWhatThePcKeyboardDelivers) {
  const struct {
    const char* key;
    int modifiers;
    std::string bytes;
  } cases[] = {
      {"Enter", 0, "\r"},
      {"Escape", 0, "\x1b"},
      {"Backspace", 0, "\b"},
      {"Tab", 0, "\t"},
      {"ArrowUp", 0, "\x1bH"},
      {"ArrowDown", 0, "\x1bP"},
      {"ArrowLeft", 0, "\x1bK"},
      {"ArrowRight", 0, "\x1bM"},
      {"Home", 0, "\x1bG"},
      {"End", 0, "\x1bO"},
      {"PageUp", 0, "\x1bI"},
      {"PageDown", 0, "\x1bQ"},
      {"Insert", 0, "\x1bR"},
      {"Delete", 0, "\x1bS"},
      {"F1", 0, "\x1b;"},
      {"F5", 0, "\x1b?"},
      {"F10", 0,
       "\x1b"
       "D"},
      {"a", 0, "a"},
      {"Q", 0, "Q"},
      {" ", 0, " "},
      {"{", 0, "{"},
      {"\xc3\xa9", 0, "\x82"},           // é, code page 437's 130
      {"\xc2\xa3", 0, "\x9c"},           // £
      {"@", kPageCtrl | kPageAlt, "@"},  // AltGr on a layout that reports it as Ctrl and Alt
      {"~", kPageAltGraph, "~"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslatePageKey(c.key, c.modifiers), c.bytes) << c.key;
  }
}

// Ctrl, Alt or Meta on its own leaves a key to the browser, whereas Ctrl and Alt together let the
// @ through in the test above.
TEST(PageKeys, TheBrowserKeepsTheKeysTheProgramHasNoUseFor) {
  const struct {
    const char* key;
    int modifiers;
  } cases[] = {
      {"F11", 0},
      {"F12", 0},
      {"Shift", 0},
      {"Control", 0},
      {"Unidentified", 0},
      {"Dead", 0},
      {"r", kPageCtrl},
      {"c", kPageMeta},
      {"ArrowLeft", kPageAlt},
      {"Tab", kPageCtrl},
      {"\xe2\x82\xac", 0},  // € is not in code page 437
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslatePageKey(c.key, c.modifiers), "") << c.key;
  }
}

TEST(PcKeys, ControlLettersAndTypedText) {
  // The code is the letter's place in the alphabet, in either case: a gives 1 and Z gives 26, hex
  // 1A.
  EXPECT_EQ(ControlLetterBytes('a'), "\x01");
  EXPECT_EQ(ControlLetterBytes('Z'), "\x1a");
  EXPECT_EQ(ControlLetterBytes('1'), "");
  // The euro sign and the control byte 01 are left out, and the text after them still comes
  // through.
  EXPECT_EQ(TextInputBytes("A\xc3\xa9\xe2\x82\xac\x01z"), "A\x82z");
  EXPECT_EQ(TextInputBytes("\xc3"), "");  // a sequence cut short
}

}  // namespace
}  // namespace sw

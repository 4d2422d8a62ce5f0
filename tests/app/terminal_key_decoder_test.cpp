#include "app/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw {
namespace {

using Keys = std::vector<std::string>;

const std::string kEsc = "\x1b";
std::string Ext(char code) {
  return kEsc + code;
}

struct DecodeCase {
  const char* bytes;
  Keys keys;
};

class DecodeInOneRead : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeInOneRead, GivesThePcKeys) {
  TerminalKeyDecoder decoder;
  EXPECT_EQ(decoder.Feed(GetParam().bytes, 0), GetParam().keys) << GetParam().bytes;
  EXPECT_FALSE(decoder.HasPending());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DecodeInOneRead,
    ::testing::Values(
        DecodeCase{"aZ 9", {"a", "Z", " ", "9"}},
        // Backspace in both forms, Enter as CR or LF, Tab and Shift+Tab.
        DecodeCase{"\x7f\x08\r\n\t\x1b[Z", {"\b", "\b", "\r", "\r", "\t", "\t"}},
        // Arrows in both forms, and with modifiers.
        DecodeCase{"\x1b[A\x1b[B\x1b[C\x1b[D", {Ext('H'), Ext('P'), Ext('M'), Ext('K')}},
        DecodeCase{"\x1bOA\x1bOB\x1bOC\x1bOD", {Ext('H'), Ext('P'), Ext('M'), Ext('K')}},
        DecodeCase{"\x1b[1;5C\x1b[1;2A", {Ext('M'), Ext('H')}},
        // Home and End in their four forms each, the editing keys, page keys.
        DecodeCase{"\x1b[H\x1bOH\x1b[1~\x1b[7~", {Ext('G'), Ext('G'), Ext('G'), Ext('G')}},
        DecodeCase{"\x1b[F\x1bOF\x1b[4~\x1b[8~", {Ext('O'), Ext('O'), Ext('O'), Ext('O')}},
        DecodeCase{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Ext('R'), Ext('S'), Ext('I'), Ext('Q')}},
        // Function keys: SS3 F1 to F4, CSI numbers, the Linux console's forms.
        DecodeCase{"\x1bOP\x1bOS\x1b[15~\x1b[17~\x1b[21~",
                   {Ext(';'), Ext('>'), Ext('?'), Ext('@'), Ext('D')}},
        DecodeCase{"\x1b[[A\x1b[[E", {Ext(';'), Ext('?')}},
        // Esc before another Esc, before an arrow, before a letter (Alt+letter).
        DecodeCase{"\x1b\x1b[A", {kEsc, Ext('H')}},
        DecodeCase{"\x1b\x1b\x1bOB", {kEsc, kEsc, Ext('P')}}, DecodeCase{"\x1bx", {kEsc, "x"}},
        // Sequences without a PC key are dropped whole, the keys around them kept.
        DecodeCase{"a\x1b[200~b\x1b[201~c", {"a", "b", "c"}},
        DecodeCase{"\x1b[<0;12;5M\x1b[99~\x1bOx", {}},
        // UTF-8 typed: the code page 437 byte, or nothing.
        DecodeCase{"\xc3\xa9\xc2\xa3", {"\x82", "\x9c"}}, DecodeCase{"\xe2\x82\xac!", {"!"}},
        DecodeCase{"\xff\x80z", {"z"}}));

TEST(TerminalKeyDecoder, ALoneEscIsDeliveredWhenNothingFollowsInTime) {
  TerminalKeyDecoder decoder;
  EXPECT_EQ(decoder.Feed(kEsc, 1000), Keys{});
  ASSERT_TRUE(decoder.Deadline().has_value());
  EXPECT_EQ(*decoder.Deadline(), 1000 + TerminalKeyDecoder::kEscTimeoutMs);
  EXPECT_EQ(decoder.Expire(1000 + TerminalKeyDecoder::kEscTimeoutMs - 1), Keys{});
  EXPECT_EQ(decoder.Expire(1000 + TerminalKeyDecoder::kEscTimeoutMs), Keys{kEsc});
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(TerminalKeyDecoder, ASequenceSplitOverReadsIsOneKey) {
  TerminalKeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("x\x1b", 0), Keys{"x"});
  EXPECT_EQ(decoder.Feed("[", 30), Keys{});
  EXPECT_EQ(decoder.Expire(60), Keys{});  // each byte gives the next its time
  EXPECT_EQ(decoder.Feed("1", 70), Keys{});
  EXPECT_EQ(decoder.Feed("~q", 100), (Keys{Ext('G'), "q"}));
  EXPECT_EQ(decoder.Feed("\xc3", 110), Keys{});
  EXPECT_EQ(decoder.Feed("\xa9", 120), Keys{"\x82"});
}

TEST(TerminalKeyDecoder, AnUnfinishedSequenceAtTheTimeoutIsEscAndItsCharacters) {
  TerminalKeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b[", 0), Keys{});
  EXPECT_EQ(decoder.Expire(TerminalKeyDecoder::kEscTimeoutMs), (Keys{kEsc, "["}));
  EXPECT_EQ(decoder.Feed("\x1bO", 200), Keys{});
  EXPECT_EQ(decoder.Expire(200 + TerminalKeyDecoder::kEscTimeoutMs), (Keys{kEsc, "O"}));
  EXPECT_EQ(decoder.Feed("\xe2\x82", 300), Keys{});  // a broken UTF-8 character is dropped
  EXPECT_EQ(decoder.Expire(300 + TerminalKeyDecoder::kEscTimeoutMs), Keys{});
  EXPECT_FALSE(decoder.HasPending());
}

}  // namespace
}  // namespace sw

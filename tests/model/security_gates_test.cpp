/*
 * Checks which main menu keys and which gates each security level closes, going through every
 * level so that a gate closing too early shows up as well as one closing too late.
 */
#include "model/security.h"

#include <gtest/gtest.h>

#include <string>

namespace sw {
namespace {

// Every key of the keyboard at every level: the main menu leaves out exactly these options.
TEST(kSecurityGates, MenuKeysForbiddenAtEachLevel) {
  // Indexed by level, from 0. Each list keeps the keys of the one before, and a further level
  // needs its own entry, or the loop would read past the end.
  const std::string forbidden[] = {"", "", "SE", "GSE", "GSZED"};
  for (int level = 0; level <= kHighestSecurityLevel; ++level) {
    for (int code = 0; code < 256; ++code) {
      const char key = static_cast<char>(code);
      const bool expected = forbidden[level].find(key) != std::string::npos && key != 0;
      EXPECT_EQ(MenuKeyForbidden(key, level), expected) << "level " << level << " key " << code;
    }
  }
}

TEST(kSecurityGates, QuitAndRestrictedSystemsFromLevelTwo) {
  for (int level = 0; level <= kHighestSecurityLevel; ++level) {
    EXPECT_EQ(IsClosed(Gate::Quit, level), level >= 2) << level;
    EXPECT_EQ(IsClosed(Gate::RestrictedZoom, level), level >= 2) << level;
    EXPECT_FALSE(MenuKeyForbidden('Q', level)) << "quitting asks for the code word instead";
  }
  // Both gates close at the same level but act differently: one can be passed with the code word,
  // the other cannot.
  EXPECT_EQ(GateOf(Gate::Quit).effect, GateEffect::NeedsCodeWord);
  EXPECT_EQ(GateOf(Gate::RestrictedZoom).effect, GateEffect::Refused);
}

}  // namespace
}  // namespace sw

// A PC driven by a key script (scripted_host.h): every key wait delivers the next entry at once
// (so an extended key arrives as its two bytes together) and records the text screen as it
// stood; the run ends with ProgramEnd when the script is used up.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/pc.h"
#include "scripted_host.h"

namespace sw::testing {

using test::kScriptEnded;

// Row 1..25 of the text screen, trailing blanks removed.
inline std::string ScreenRow(const Pc& pc, int row) {
  return pc.console.RowText(row - 1);
}

inline std::vector<std::string> ScreenRows(const Pc& pc) {
  return test::TextScreen(pc).rows;
}

class ShellTest : public ::testing::Test {
 protected:
  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) host.keys.push_back(k);
  }
  std::string Row(int row) const { return ScreenRow(pc, row); }
  // Whether any recorded screen holds the text.
  bool EverShown(const std::string& text) const { return host.ShownAtAWait(text); }

  test::ScriptedHost host;
  Pc pc{host};
  ProgramState state{pc};
};

}  // namespace sw::testing

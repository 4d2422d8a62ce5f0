// A PC driven by a key script in a scratch directory of its own (machine_fixture.h): every key
// wait delivers the next entry of the script, records the text screen as it stood, and ends the
// run with ProgramEnd when the script is used up. A key can also be made to arrive during the
// n-th pause (host.keyDuringPause).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "machine_fixture.h"

namespace sw::testing {

inline std::string TextRow(const Pc& pc, int row) {
  return pc.console.RowText(row - 1);
}

class OptionsTest : public test::MachineTest {
 protected:
  OptionsTest() : MachineTest("sw_options") { state.beepOn = false; }

  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) host.keys.push_back(k);
  }
  std::string Screen() const { return test::TextScreen(pc).text; }
};

}  // namespace sw::testing

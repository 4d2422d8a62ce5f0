// A PC whose disk works in a fresh temporary directory and whose keys come from a script, one
// byte a key wait (machine_fixture.h).
#pragma once

#include <string>

#include "machine_fixture.h"

namespace sw {

class StorageTest : public test::MachineTest {
 protected:
  StorageTest() : MachineTest("sw_storage") {}

  // Every screen shown at a key wait, and the final one.
  std::string AllScreens() const {
    std::string all;
    for (const test::TextScreen& screen : host.screens) all += screen.text;
    return all + test::TextScreen(pc).text;
  }
};

}  // namespace sw

// A PC for failure tests (machine_fixture.h): its disk is a fresh temporary folder, its keys come
// from a list (one keystroke per wait), and every poll and pause is bounded so that no run can
// hang. The text screen is kept at every wait and pause, so that a warning that scrolled away or
// was cleared is still seen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "storage/sector_file_format.h"

namespace sw::hardening {

class HardeningTest : public test::MachineTest {
 protected:
  HardeningTest() : MachineTest("sw_hardening") {
    host.pollLimit = 20000;
    host.pauseLimitMs = 600'000;
    pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
    pc.clock.UseVirtual(DateTime{});
  }

  // Runs the operation with the keys; the end of the keys ends it.
  template <typename Operation>
  void Run(std::vector<std::string> keys, Operation&& operation) {
    host.keys.assign(keys.begin(), keys.end());
    try {
      operation();
    } catch (const ProgramEnd&) {
    }
  }

  // The keys that type a text and Enter.
  static std::vector<std::string> Typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    keys.emplace_back("\r");
    return keys;
  }

  // Whether the screen showed the text at a key wait, during a pause or now.
  bool EverShown(const std::string& text) const {
    return host.ShownAtAWait(text) || host.ShownDuringAPause(text) ||
           test::TextScreen(pc).Shows(text);
  }

  void CopyShipped(const std::string& name) const {
    std::filesystem::copy_file(std::filesystem::path(STELLWRIGHT_SOURCE_DATA_DIR) / name,
                               dir / name);
  }
};

}  // namespace sw::hardening

// A machine whose printer writes to a file in a fresh temporary directory, for the tests of
// everything the program prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../zoom/zoom_fixture.h"
#include "platform/graphics.h"
#include "scratch_folder.h"

namespace sw::test {

class PrintingTest : public ZoomTest {
 protected:
  void SetUp() override {
    pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
    state.beepOn = false;
  }

  // An empty printer file from here on.
  void NewPrinterFile() {
    pc.printer.Flush();
    std::filesystem::remove(dir / "LPT1.PRN");
    pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
  }
  // Everything sent to the printer so far.
  std::string Printed() {
    pc.printer.Flush();
    return ReadFile((dir / "LPT1.PRN").string());
  }
  // The map window filled with one colour, as the zoom screen leaves it.
  void FillMap(int colour) {
    pc.graphics.SetWindow(100, 34, 319, 133);
    pc.graphics.FillWindow(colour);
  }

  ScratchFolder scratch{"sw_printing"};
  std::filesystem::path dir = scratch.path();
};

// Bytes from their codes.
inline std::string Bytes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += static_cast<char>(code);
  return text;
}

}  // namespace sw::test

// A machine whose printer writes to a file in a fresh temporary directory, for the tests of
// everything the program prints.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../zoom/zoom_fixture.h"
#include "platform/graphics.h"

namespace sw::test {

class PrintingTest : public ZoomTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "sw_printing_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
    state.beepOn = false;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Everything sent to the printer so far.
  std::string Printed() {
    pc.printer.Flush();
    std::ifstream in(dir / "LPT1.PRN", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The map window filled with one colour, as the zoom screen leaves it.
  void FillMap(int colour) {
    pc.graphics.SetWindow(100, 34, 319, 133);
    pc.graphics.FillWindow(colour);
  }

  std::filesystem::path dir;
};

// Bytes from their codes.
inline std::string Bytes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += static_cast<char>(code);
  return text;
}

}  // namespace sw::test

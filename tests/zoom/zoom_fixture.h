// A machine with the program state for zoom and picture tests, and helpers to set up a record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "model/program_state.h"
#include "platform/pc.h"
#include "scripted_host.h"

namespace sw::test {

// Number of random steps from one seed to another, up to a limit; -1 beyond it.
inline long StepsBetween(std::uint32_t from, std::uint32_t to, long limit = 400000) {
  RandomSource r;
  r.seed = from;
  for (long n = 0; n <= limit; ++n) {
    if (r.seed == to) return n;
    r.Step();
  }
  return -1;
}

class ZoomTest : public ::testing::Test {
 protected:
  // Puts the record into its cell and makes that cell current.
  void UseRecord(int x, int y, const std::string& record) {
    state.grid.At(x, y) = record;
    state.cellX = x;
    state.cellY = y;
    state.workRecord = record;
    state.systemCount = 1;
  }
  // Keys for the next key waits, one chunk each.
  void Keys(const std::string& keys) {
    for (char c : keys) host.keys.push_back(std::string(1, c));
  }
  // The text the graphics screen shows in row (1-based) from column (1-based).
  std::string GraphicsText(int column, int row, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c) {
      text += static_cast<char>(pc.console.GraphicsTextCell(c - 1, row - 1));
    }
    return text;
  }

  ScriptedHost host;
  Pc pc{host};
  ProgramState state{pc};
};

}  // namespace sw::test

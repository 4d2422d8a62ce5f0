// A PC driven by a key script: every key wait delivers the next chunk of bytes at once (so an
// extended key arrives as its two bytes together), records the text screen as it stood, and ends
// the run with ProgramEnd when the script is used up.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace sw::testing {

inline constexpr int kScriptEnded = 99;

// Row 1..25 of the text screen, trailing blanks removed.
inline std::string ScreenRow(const Pc& pc, int row) {
  return pc.console.RowText(row - 1);
}

inline std::vector<std::string> ScreenRows(const Pc& pc) {
  std::vector<std::string> rows;
  for (int row = 1; row <= kTextRows; ++row) rows.push_back(ScreenRow(pc, row));
  return rows;
}

class ScriptHost : public Host {
 public:
  std::deque<std::string> chunks;
  // The text screen at every key wait, in order.
  std::vector<std::vector<std::string>> screens;
  std::vector<int> sounds;
  // Every pause: its length and the text screen during it.
  struct Pause {
    int ms;
    std::vector<std::string> screen;
  };
  std::vector<Pause> pauses;

  void WaitForKey(Pc& pc) override {
    screens.push_back(ScreenRows(pc));
    if (chunks.empty()) throw ProgramEnd{kScriptEnded};
    pc.keyboard.Push(chunks.front());
    chunks.pop_front();
  }
  void PollKeys(Pc&) override {}
  void Sleep(Pc& pc, int ms) override { pauses.push_back({ms, ScreenRows(pc)}); }
  void Sound(int hz) override { sounds.push_back(hz); }
};

class ShellTest : public ::testing::Test {
 protected:
  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) host.chunks.push_back(k);
  }
  std::string Row(int row) const { return ScreenRow(pc, row); }
  // Whether any recorded screen holds the text.
  bool EverShown(const std::string& text) const {
    for (const auto& screen : host.screens) {
      for (const std::string& row : screen) {
        if (row.find(text) != std::string::npos) return true;
      }
    }
    return false;
  }

  ScriptHost host;
  Pc pc{host};
  ProgramState state{pc};
};

}  // namespace sw::testing

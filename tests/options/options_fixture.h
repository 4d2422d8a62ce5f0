// A PC driven by a key script in a scratch directory of its own: every key wait delivers the next
// chunk of bytes, records the text screen as it stood, and ends the run with ProgramEnd when the
// script is used up. A key can also be made to arrive during the n-th pause.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "scratch_folder.h"

namespace sw::testing {

inline std::string TextRow(const Pc& pc, int row) {
  return pc.console.RowText(row - 1);
}

// The characters on the screen, a line per row, in the text mode or the graphics mode's 40 x 25.
inline std::string TextScreen(const Pc& pc) {
  std::string text;
  for (int row = 0; row < kTextRows; ++row) text += pc.console.RowText(row) + "\n";
  return text;
}

class KeyScriptHost : public Host {
 public:
  std::deque<std::string> chunks;
  std::vector<std::string> screens;  // the text screen at every key wait
  int pauses = 0;
  int keyAtPause = 0;               // when not 0, a key arrives during this pause (counted from 1)
  std::function<void(Pc&)> onWait;  // called at every key wait
  std::function<void(Pc&)> onPoll;  // called whenever the program asks whether a key waits

  void WaitForKey(Pc& pc) override {
    screens.push_back(TextScreen(pc));
    if (onWait) onWait(pc);
    if (chunks.empty()) throw ProgramEnd{99};
    pc.keyboard.Push(chunks.front());
    chunks.pop_front();
  }
  void PollKeys(Pc& pc) override {
    if (onPoll) onPoll(pc);
  }
  void Sleep(Pc& pc, int) override {
    if (++pauses == keyAtPause) pc.keyboard.Push("k");
  }
  void Sound(int) override {}
};

class OptionsTest : public ::testing::Test {
 protected:
  OptionsTest() {
    pc.disk.SetCurrentDirectory(dir_.string());
    pc.disk.SetDataDirectories({});
    state.displayPalette = DisplayPalette::Colour;
    state.beepOn = false;
  }

  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) host.chunks.push_back(k);
  }
  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::vector<std::string> DirectoryEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  std::string Screen() const { return TextScreen(pc); }

  ScratchFolder scratch_{"sw_options"};
  std::filesystem::path dir_ = scratch_.path();
  KeyScriptHost host;
  Pc pc{host};
  ProgramState state{pc};
};

}  // namespace sw::testing

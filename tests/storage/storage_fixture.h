// A PC whose disk works in a fresh temporary directory and whose keys come from a script.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "scratch_folder.h"

namespace sw {

// Feeds the script's keys one at a time; ends the run when they are used up. Keeps the text
// screen as it stood at every key wait, so that screens that scrolled away can still be checked.
class ScriptHost : public Host {
 public:
  std::string keys;
  std::size_t next = 0;
  std::vector<std::string> screens;

  void WaitForKey(Pc& pc) override {
    screens.push_back(ScreenText(pc));
    if (next >= keys.size()) throw ProgramEnd{1};
    pc.keyboard.Push(static_cast<std::uint8_t>(keys[next++]));
  }
  void PollKeys(Pc&) override {}
  void Sleep(Pc&, int) override {}
  void Sound(int) override {}

  static std::string ScreenText(const Pc& pc) {
    std::string text;
    for (int row = 0; row < kTextRows; ++row) text += pc.console.RowText(row) + "\n";
    return text;
  }
};

class StorageTest : public ::testing::Test {
 protected:
  StorageTest() {
    pc.disk.SetCurrentDirectory(dir.string());
    pc.disk.SetDataDirectories({});
    state.displayPalette = DisplayPalette::Colour;
  }

  // Every screen shown at a key wait, and the final one.
  std::string AllScreens() const {
    std::string all;
    for (const std::string& screen : host.screens) all += screen;
    return all + ScriptHost::ScreenText(pc);
  }

  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
  }
  std::vector<std::string> DirectoryNames(const std::string& sub = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / sub)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder scratch{"sw_storage"};  // removed last, after the machine
  std::filesystem::path dir = scratch.path();
  ScriptHost host;
  Pc pc{host};
  ProgramState state{pc};
};

}  // namespace sw

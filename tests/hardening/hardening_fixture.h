// A PC for failure tests: its disk is a fresh temporary folder, its keys come from a list (one
// keystroke per wait), and every wait, poll and pause is bounded so that no run can hang. The
// text screen is kept at every wait and pause, so that a warning that scrolled away or was
// cleared is still seen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "scratch_folder.h"
#include "storage/sector_file_format.h"

namespace sw::hardening {

inline std::string ScreenText(const Pc& pc) {
  std::string text;
  for (int row = 0; row < kTextRows; ++row) text += pc.console.RowText(row) + "\n";
  return text;
}

class BoundedHost : public Host {
 public:
  static constexpr int kEnded = 88;
  std::vector<std::string> keys;
  std::size_t next = 0;
  std::vector<std::string> screens;
  int polls = 0;
  std::int64_t sleptMs = 0;

  void WaitForKey(Pc& pc) override {
    screens.push_back(ScreenText(pc));
    if (next >= keys.size()) throw ProgramEnd{kEnded};
    pc.keyboard.Push(keys[next++]);
  }
  void PollKeys(Pc&) override {
    if (++polls > 20000) throw ProgramEnd{kEnded};
  }
  void Sleep(Pc& pc, int ms) override {
    screens.push_back(ScreenText(pc));
    sleptMs += ms;
    if (sleptMs > 600'000) throw ProgramEnd{kEnded};
  }
  void Sound(int) override {}
};

class HardeningTest : public ::testing::Test {
 protected:
  HardeningTest() {
    pc.disk.SetCurrentDirectory(dir.string());
    pc.disk.SetDataDirectories({});
    pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
    pc.clock.UseVirtual(DateTime{});
    state.displayPalette = DisplayPalette::Colour;
  }

  // Runs the operation with the keys; the end of the keys ends it.
  template <typename Operation>
  void Run(std::vector<std::string> keys, Operation&& operation) {
    host.keys = std::move(keys);
    host.next = 0;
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

  bool EverShown(const std::string& text) const {
    for (const std::string& screen : host.screens) {
      if (screen.find(text) != std::string::npos) return true;
    }
    return ScreenText(pc).find(text) != std::string::npos;
  }

  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
  }
  void CopyShipped(const std::string& name) const {
    std::filesystem::copy_file(std::filesystem::path(STELLWRIGHT_SOURCE_DATA_DIR) / name,
                               dir / name);
  }
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder scratch{"sw_hardening"};  // removed last, after the machine
  std::filesystem::path dir = scratch.path();
  BoundedHost host;
  Pc pc{host};
  ProgramState state{pc};
};

}  // namespace sw::hardening

// A whole machine for a test: the program's state on a PC driven by the scripted host, whose
// disk is a fresh scratch folder of the test's own (with no data folders: the disk holds only
// what the test puts there) and whose display is in colour.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/pc.h"
#include "scratch_folder.h"
#include "scripted_host.h"

namespace sw::test {

class MachineTest : public ::testing::Test {
 protected:
  explicit MachineTest(const std::string& folderPrefix) : scratch(folderPrefix) {
    pc.disk.SetCurrentDirectory(dir.string());
    pc.disk.SetDataDirectories({});
    state.displayPalette = DisplayPalette::Colour;
  }

  // Whole files in the folder, by their path from it.
  std::string ReadBytes(const std::string& name) const { return ReadFile((dir / name).string()); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    WriteFile((dir / name).string(), bytes);
  }
  // The names in the folder, or in a folder inside it, sorted.
  std::vector<std::string> FileNames(const std::string& sub = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / sub)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder scratch;  // removed last, after the machine
  std::filesystem::path dir = scratch.path();
  ScriptedHost host;
  Pc pc{host};
  ProgramState state{pc};
};

}  // namespace sw::test

// Helpers of the batch command tests: a private folder, whole files, and runs of the program
// through its menus on the headless front-end, to compare the batch results with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "app/key_script.h"
#include "batch/batch_main.h"
#include "platform/pc.h"
#include "scratch_folder.h"
#include "shell/program.h"

namespace sw::batch::testing {

// A folder of its own for each test, removed afterwards.
using TempFolder = ScratchFolder;
using ::sw::test::ReadFile;

inline std::string SampleSector() {
  return std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/SAMPLE.SEC";
}

struct MenuRun {
  int code = -1;
  std::string err;
};

// The program through its menus, headless, with the switches C P T S and the clock starting at
// `clock`: keys from the script, the current directory `folder`, screenshots into `screens`.
inline MenuRun RunMenus(const std::string& keys, const DateTime& clock, const std::string& folder,
                        const std::string& printer = "", const std::string& screens = "") {
  const KeyScriptParse parse = ParseKeyScript(keys);
  EXPECT_TRUE(parse.ok) << keys;
  HeadlessOptions options;
  options.script = parse.script;
  options.clockStart = clock;
  options.programArgs = {"C", "P", "T", "S"};
  options.printerPath = printer;
  options.screensDirectory = screens;
  options.dataDirectories = {STELLWRIGHT_SOURCE_DATA_DIR};
  std::ostringstream err;
  MenuRun run;
  run.code = RunHeadless(
      options,
      [&folder](Pc& pc) {
        pc.disk.SetCurrentDirectory(folder);
        return RunProgram(pc);
      },
      err);
  run.err = err.str();
  return run;
}

struct CommandRun {
  int code = -1;
  std::string out, err;
};

inline CommandRun RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandRun run;
  run.code = BatchMain(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace sw::batch::testing

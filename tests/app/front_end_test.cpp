/*
 * Calls FrontEndMain with argument lists and a small recording program, then checks the exit code,
 * what reached the program and what went to the two output streams. RunFrontEnd is the shared
 * path: it copies the switches and the typed keys into a FrontEndRun while the program runs. That
 * program does not return by itself; the run ends at the read that finds the script used up. Tests
 * of refused usage and of help rely on programRan staying false.
 */
#include "app/front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "hosttools/data_directories.h"
#include "platform/pc.h"
#include "scratch_folder.h"

namespace sw {
namespace {

// programRan tells a program that was started without switches from one that was not started at
// all.
struct FrontEndRun {
  int code = -1;
  bool programRan = false;
  std::vector<std::string> programArgs;
  std::string keys;  // what the program read
  std::string out, err;
};

// Runs the front-end on a program that records its switches and reads every key it is given.
FrontEndRun RunFrontEnd(const std::vector<std::string>& args) {
  FrontEndRun run;
  std::ostringstream out, err;
  run.code = FrontEndMain(
      args,
      [&run](Pc& pc) {
        run.programRan = true;
        run.programArgs = pc.args;
        // The loop has no exit of its own: the host ends the run inside ReadKey, so the keys are
        // stored through the reference as they come.
        for (;;) run.keys += static_cast<char>(pc.keyboard.ReadKey());
        return 0;
      },
      out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(FrontEnd, FrontEndOptionsAreRemovedAndTheSwitchesPassedOnInOrder) {
  // The first "--" is removed too and ends the front-end's own options, so --odd reaches the
  // program instead of being refused as --bogus is below.
  const FrontEndRun run =
      RunFrontEnd({"C", "--headless", "-s", "/S", "--keys", "ab", "p", "--", "--odd", "M1"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.programArgs, (std::vector<std::string>{"C", "-s", "/S", "p", "--odd", "M1"}));
  EXPECT_EQ(run.keys, "ab");
}

TEST(FrontEnd, KeysAloneChooseTheHeadlessFrontEnd) {
  const FrontEndRun run = RunFrontEnd({"--keys=-x{Enter}", "T"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.keys, "-x\r");
  EXPECT_EQ(run.programArgs, std::vector<std::string>{"T"});
}

TEST(FrontEnd, BadUsageStopsWithCodeTwoBeforeTheProgramRuns) {
  // Script errors are reported counting from one: in ab{Nope} the name starts at offset 3, hence
  // character 4, while an unclosed brace is reported at the brace itself.
  const struct {
    std::vector<std::string> args;
    const char* message;  // a part of the message
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--window"}, "excludes"},
      {{"--keys", "a", "--script", "x.txt"}, "excludes"},
      {{"--window", "--keys", "a"}, "belong to --headless"},
      {{"--clock", "yesterday"}, "--clock"},
      {{"--clock", "1989-13-01T00:00:00"}, "--clock"},
      {{"--clock"}, "--clock"},
      {{"--max-seconds", "soon"}, "--max-seconds"},
      {{"--max-seconds", "-5"}, "--max-seconds"},
      {{"--keys", "ab{Nope}"}, "character 4"},
      {{"--keys", "{Enter"}, "character 1"},
      {{"--script", "/nonexistent/keys.txt"}, "/nonexistent/keys.txt"},
  };
  for (const auto& c : cases) {
    const FrontEndRun run = RunFrontEnd(c.args);
    EXPECT_EQ(run.code, kExitUsage) << c.args[0] << ' ' << run.err;
    EXPECT_FALSE(run.programRan) << c.args[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args[0] << ": " << run.err;
  }
}

TEST(FrontEnd, FrontEndsNotInTheBuildAreRefused) {
  for (const char* option : {"--window", "--terminal"}) {
    const FrontEndKind kind =
        std::string(option) == "--window" ? FrontEndKind::Window : FrontEndKind::Terminal;
    // A front-end that is in the build has no refusal to check.
    if (FrontEndBuilt(kind)) continue;
    const FrontEndRun run = RunFrontEnd({option});
    EXPECT_EQ(run.code, kExitUsage) << option;
    EXPECT_FALSE(run.programRan);
    // option + 2 drops the two dashes: --window is looked for as "no window front-end".
    EXPECT_NE(run.err.find("no " + std::string(option + 2) + " front-end"), std::string::npos)
        << run.err;
  }
}

TEST(FrontEnd, HelpAndVersionDoNotRunTheProgram) {
  const FrontEndRun help = RunFrontEnd({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_FALSE(help.programRan);
  for (const char* text : {"--headless", "--keys", "--script", "--clock", "--screens", "--printer",
                           "--max-seconds", "--window", "--terminal", "{Shot NAME}", "M2"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  const FrontEndRun version = RunFrontEnd({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_FALSE(version.programRan);
  EXPECT_NE(version.out.find("Stellwright 1.22"), std::string::npos);
}

TEST(FrontEnd, ScriptFilesMayBeWrappedOverLines) {
  const ScratchFolder folder{"sw_front_end"};
  const std::string file = folder / "script.txt";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // front-end reads it.
  std::ofstream(file) << "G{Wait 10}\r\nS\n{Esc}\n";
  const FrontEndRun run = RunFrontEnd({"--script", file, "--clock", "2000-01-01T00:00:00"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.keys, "GS\x1b");
}

TEST(FrontEnd, ShippedDataFoldersAreFoldersThatExist) {
  for (const std::string& dir : DefaultDataDirectories()) {
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
  }
}

}  // namespace
}  // namespace sw

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_main.h"
#include "main/stellwright_main.h"
#include "platform/exit_codes.h"

namespace sw::batch {
namespace {

struct FrontEndRun {
  int code = -1;
  bool programRan = false;
  std::string out, err;
};

FrontEndRun FrontEnd(const std::vector<std::string>& args) {
  FrontEndRun run;
  std::ostringstream out, err;
  run.code = StellwrightMain(
      args,
      [&run](Pc&) {
        run.programRan = true;
        return 0;
      },
      out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(BatchCommandLine, AFirstArgumentNamingACommandRunsItInsteadOfTheProgram) {
  const struct {
    std::vector<std::string> args;
    int code;
    const char* text;  // in the output, or in the messages for a failure
  } cases[] = {
      {{"help"}, kExitOk, "render"},
      {{"help", "report"}, kExitOk, "--format"},
      {{"generate", "--help"}, kExitOk, "--seed"},
      {{"analyze", "--help"}, kExitOk, "FILE"},
      {{"report", "--system"}, kExitUsage, "--system"},
      {{"render"}, kExitUsage, "FILE"},
      {{"help", "--bogus"}, kExitUsage, "--bogus"},
  };
  for (const auto& c : cases) {
    const FrontEndRun run = FrontEnd(c.args);
    EXPECT_EQ(run.code, c.code) << c.args[0] << ' ' << run.err;
    EXPECT_FALSE(run.programRan);
    EXPECT_NE((c.code == kExitOk ? run.out : run.err).find(c.text), std::string::npos)
        << c.args[0] << ": " << run.out << run.err;
  }
  // Anywhere but first, the words are the program's switches, as before.
  const FrontEndRun program = FrontEnd({"--headless", "help"});
  EXPECT_TRUE(program.programRan);
  EXPECT_TRUE(IsBatchCommand("render"));
  EXPECT_FALSE(IsBatchCommand("Render"));
  EXPECT_FALSE(IsBatchCommand("S"));
}

}  // namespace
}  // namespace sw::batch

/*
 * Runs the command line inside the test process and checks who takes the arguments: a batch
 * command, the refusal of a mistyped word, or the interactive program. FrontEnd passes the
 * arguments to StellwrightMain with a callback in the program's place and returns the exit code,
 * both texts and whether the callback ran. The tests are mostly tables of argument lists, so a new
 * case is a new row. Each run has its own streams, so no text carries over from one row to the
 * next. The table of bad values also shares one temporary folder, which must still be empty after
 * its last row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "batch/batch_main.h"
#include "hosttools/exit_codes.h"
#include "main/stellwright_main.h"

namespace sw::batch {
namespace {

// What one call of FrontEnd left behind. The exit code alone cannot tell a finished command from a
// started program, since both may give kExitOk, so programRan records the difference.
struct FrontEndRun {
  int code = -1;
  bool programRan = false;
  std::string out, err;
};

// Nothing is printed to the test's own output: both streams are string buffers, copied into the
// result once StellwrightMain has returned.
FrontEndRun FrontEnd(const std::vector<std::string>& args) {
  FrontEndRun run;
  std::ostringstream out, err;
  run.code = StellwrightMain(
      args,
      [&run](Pc&) {
        // The lambda holds a reference to the local run, so it must be called before FrontEnd
        // returns. Its 0 becomes the program's result, and the switch cases below expect kExitOk
        // from it.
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
      {{"help", "campaign"}, kExitOk, "--update"},
      {{"help", "help"}, kExitOk, "COMMAND"},
      {{"help", "atlas"}, kExitOk, "--jobs N"},
      {{"generate", "--help"}, kExitOk, "--seed"},
      {{"analyze", "--help"}, kExitOk, "FILE"},
      {{"report", "--system"}, kExitUsage, "--system"},
      {{"render"}, kExitUsage, "FILE"},
      {{"help", "--bogus"}, kExitUsage, "--bogus"},
  };
  // The rows cover both ways to ask for help, "help report" and "generate --help", and both
  // outcomes. "report --system" lacks the option's value, so it must fail and name the option.
  for (const auto& c : cases) {
    const FrontEndRun run = FrontEnd(c.args);
    EXPECT_EQ(run.code, c.code) << c.args[0] << ' ' << run.err;
    EXPECT_FALSE(run.programRan);
    // Help that was asked for belongs in the output and complaints in the messages. Looking in one
    // stream only makes a text sent to the wrong one fail.
    EXPECT_NE((c.code == kExitOk ? run.out : run.err).find(c.text), std::string::npos)
        << c.args[0] << ": " << run.out << run.err;
  }
  // Anywhere but first, the words are the program's switches, as before.
  const FrontEndRun program = FrontEnd({"--headless", "help"});
  EXPECT_TRUE(program.programRan);
  // The match is exact and in lower case: "Render" is not a command here, though as a first
  // argument such a word is refused with a hint, as the "Report" row further down shows.
  EXPECT_TRUE(IsBatchCommand("render"));
  EXPECT_FALSE(IsBatchCommand("Render"));
  EXPECT_FALSE(IsBatchCommand("S"));
}

// A first argument of three or more letters that is no command is a typing mistake, not one of
// the program's switches: it is refused (with the nearest command when one is close) instead of
// starting the interactive program. Switches, -h and the words the program ignores are as before.
TEST(BatchCommandLine, AMistypedCommandIsRefusedNotTheProgram) {
  const struct {
    std::vector<std::string> args;
    const char* message;  // the first line of the messages
  } mistakes[] = {
      {{"atlass", "SAMPLE.SEC"}, "stellwright: unknown command 'atlass' (did you mean atlas?)"},
      {{"reprot", "SAMPLE.SEC"}, "stellwright: unknown command 'reprot' (did you mean report?)"},
      {{"genrate", "--seed", "5"},
       "stellwright: unknown command 'genrate' (did you mean generate?)"},
      {{"hlep"}, "stellwright: unknown command 'hlep' (did you mean help?)"},
      {{"Anlyse"}, "stellwright: unknown command 'Anlyse' (did you mean analyse?)"},
      {{"xyzzy", "--headless"}, "stellwright: unknown command 'xyzzy'"},
      {{"sample"}, "stellwright: unknown command 'sample'"},
  };
  // "Anlyse" shows that the nearest command is found despite a capital letter. "xyzzy" and
  // "sample" are near no command, so their messages end after the quoted word.
  for (const auto& c : mistakes) {
    const FrontEndRun run = FrontEnd(c.args);
    EXPECT_EQ(run.code, kExitUsage) << c.args[0] << ' ' << run.err;
    EXPECT_FALSE(run.programRan) << c.args[0];
    // The whole first line is compared, so an unexpected suggestion fails too. Without a line
    // break, find gives npos and substr takes all the text.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
    // Looked for in all the messages, because the pointer to the help may stand on a later line
    // than the mistake.
    EXPECT_NE(run.err.find("stellwright help"), std::string::npos) << run.err;
  }
  // -h is answered with help and success, without starting the program, unlike the other short
  // words tried below.
  const FrontEndRun help = FrontEnd({"-h"});
  EXPECT_EQ(help.code, kExitOk) << help.err;
  EXPECT_FALSE(help.programRan);
  EXPECT_NE(help.out.find("Program switches"), std::string::npos) << help.out;
  // The switches, and words of one or two letters or with other characters, start the program
  // (--headless after them keeps it off any display).
  for (const char* first : {"S", "c", "M1", "m2", "P", "t", "SC", "-s", "/S", "x", "SAMPLE.SEC"}) {
    const FrontEndRun run = FrontEnd({first, "--headless"});
    // This code comes from the callback's 0, so it shows that the result of the program is passed
    // on.
    EXPECT_EQ(run.code, kExitOk) << first << ' ' << run.err;
    EXPECT_TRUE(run.programRan) << first;
  }
}

// Every message names the option and says what is wrong with the value given.
TEST(BatchCommandLine, MessagesSayWhatIsWrongWithTheValueGiven) {
  // Declared before the table because its rows build their paths from it.
  testing::TempFolder folder;
  // A readable sector file, so that in the rows using it only the option's value is at fault. The
  // row with missing.SEC expects the complaint about the date, so the options are checked before
  // the file is looked for.
  const std::string sample = testing::SampleSector();
  // A value can pass its own range and still be refused: --count 100000 is within 1 to 100000, but
  // SECTOR and 100000 make 6 + 6 = 12 characters, over the limit of 11. The dates test leap years:
  // February has 28 days in 1989 and 29 in 2024.
  const struct {
    std::vector<std::string> args;
    const char* message;  // the first line of the messages
  } cases[] = {
      {{"--script", folder.str()},
       "stellwright: --script: cannot read the key script DIR: it is a folder"},
      {{"--script", folder / "none.keys"},
       "stellwright: --script: cannot read the key script DIR/none.keys: no such file"},
      {{"--max-seconds", "soon"},
       "stellwright: --max-seconds: \"soon\" is not a whole number (0 to 1000000000)"},
      {{"--max-seconds", "-5"}, "stellwright: --max-seconds: -5 is less than 0 (0 to 1000000000)"},
      {{"--clock", "1989-02-29T09:00:00"},
       "stellwright: --clock: 1989-02-29T09:00:00: February 1989 has days 1 to 28"},
      {{"--clock", "1989-04-03T24:00:00"},
       "stellwright: --clock: 1989-04-03T24:00:00: the hour is 00 to 23"},
      {{"--clock", "1989-13-01T00:00:00"},
       "stellwright: --clock: 1989-13-01T00:00:00: there is no month 13"},
      {{"--clock", "1989-04-03"},
       "stellwright: --clock: \"1989-04-03\" is not of the form YYYY-MM-DDTHH:MM:SS[.hh]"},
      {{"generate", "--count", "abc"},
       "stellwright generate: --count: \"abc\" is not a whole number (1 to 100000)"},
      {{"generate", "--count", "0"},
       "stellwright generate: --count: 0 is less than 1 (1 to 100000)"},
      {{"atlas", "x.SEC", "--jump", "far"},
       "stellwright atlas: --jump: \"far\" is not a number (0 to 100)"},
      {{"atlas", "x.SEC", "--jump", "120.5"},
       "stellwright atlas: --jump: 120.5 is more than 100 (0 to 100)"},
      {{"generate", "--count", "100000", "--out", folder.str()},
       "stellwright generate: --count 100000 with --name SECTOR: the last file would be "
       "SECTOR100000.SEC, a name of 12 characters; the load menu takes at most 11 (give a "
       "shorter --name or a smaller --count)"},
      {{"generate", "--name", "TWELVECHARSX", "--out", folder.str()},
       "stellwright generate: --name: \"TWELVECHARSX\" has 12 characters; the load menu takes "
       "names of 1 to 11"},
      {{"generate", "--seed", "99999999999999999999"},
       "stellwright generate: --seed: 99999999999999999999 is more than 4294967295 (0 to "
       "4294967295)"},
      {{"render", sample, "--date", "2024-02-30"},
       "stellwright render: --date: 2024-02-30: February 2024 has days 1 to 29"},
      {{"render", "missing.SEC", "--date", "2024-5-17"},
       "stellwright render: --date: \"2024-5-17\" is not of the form YYYY-MM-DD"},
      {{"render", sample, "--scale", "9"},
       "stellwright render: --scale: 9 is more than 8 (1 to 8)"},
      {{"report", sample, "--format", "xml"},
       "stellwright report: --format: \"xml\" is not a format (text, json or csv)"},
      {{"Report", "X.SEC", "--system", "38"},
       "stellwright: Report is not a command; commands are written in lower case: stellwright "
       "report X.SEC --system 38"},
      {{"ANALYSE"},
       "stellwright: ANALYSE is not a command; commands are written in lower case: stellwright "
       "analyse"},
  };
  for (const auto& c : cases) {
    const FrontEndRun run = FrontEnd(c.args);
    std::string first = run.err.substr(0, run.err.find('\n'));
    // The temporary path differs from run to run, so each occurrence becomes DIR before the
    // comparison: PATH/none.keys turns into DIR/none.keys. Each pass replaces one occurrence, and
    // the loop ends when find gives npos.
    for (std::size_t at; (at = first.find(folder.str())) != std::string::npos;)
      first.replace(at, folder.str().size(), "DIR");
    EXPECT_EQ(run.code, kExitUsage) << c.args[0] << ' ' << run.err;
    EXPECT_FALSE(run.programRan) << c.args[0];
    EXPECT_EQ(first, c.message);
    EXPECT_EQ(run.out, "");
  }
  // Two of the generate rows name this folder in --out, so a file found here would mean that one
  // of them wrote before its values were checked.
  EXPECT_TRUE(std::filesystem::is_empty(folder.str()));
}

// Each command's help: a usage line, one line for each option, and an example.
TEST(BatchCommandLine, EachCommandsHelpHasAUsageLineItsOptionsAndAnExample) {
  const struct {
    const char* command;
    // Each entry is the option with its value's placeholder, spelled as the help prints it.
    std::vector<const char*> options;
  } commands[] = {
      {"generate", {"--seed N", "--count K", "--out DIR", "--name PREFIX"}},
      {"report",
       {"FILE", "--system XY", "--out FILE", "--format text|json|csv", "--systems",
        "--campaign FILE", "--players", "--jobs N"}},
      {"render",
       {"FILE", "--system XY", "--out DIR", "--scale N", "--date YYYY-MM-DD", "--campaign FILE",
        "--players"}},
      {"atlas",
       {"FILE", "--out DIR", "--scale N", "--date YYYY-MM-DD", "--campaign FILE", "--players",
        "--jump LY", "--jobs N"}},
      {"analyse", {"FILE"}},
  };
  for (const auto& c : commands) {
    const FrontEndRun run = FrontEnd({c.command, "--help"});
    // An ASSERT leaves the whole test at once, so a failure here also skips the commands after
    // this one.
    ASSERT_EQ(run.code, kExitOk);
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
      // getline has removed the line break, so the limit is 79 characters of text.
      EXPECT_LE(line.size(), 79u) << c.command << ": " << line;
      lines.push_back(line);
    }
    const auto starts = [&lines](const std::string& text) {
      for (const std::string& line : lines) {
        // rfind from position 0 can match only at the start of the line, which makes this a prefix
        // test that does not search the rest.
        if (line.rfind(text, 0) == 0) return true;
      }
      return false;
    };
    EXPECT_TRUE(starts(std::string("Usage: stellwright ") + c.command)) << run.out;
    for (const char* option : c.options) {
      const std::string name = std::string("  ") + option;
      // The space after the name keeps a longer word from passing: "--out DIR" is not found in
      // "--out DIRECTORY". The second test accepts an option that has a line to itself, with no
      // text after it.
      EXPECT_TRUE(starts(name + " ") || std::find(lines.begin(), lines.end(), name) != lines.end())
          << c.command << ": " << option;
    }
    const auto example = std::find(lines.begin(), lines.end(), "Example:");
    ASSERT_NE(example, lines.end()) << run.out;
    // "Example:" could be the last line, and the next check reads the line after it, so that line
    // must exist first.
    ASSERT_NE(example + 1, lines.end());
    // The space after the command means that the example must go on past the bare command name.
    EXPECT_EQ((example + 1)->rfind(std::string("  stellwright ") + c.command + " ", 0), 0u)
        << *(example + 1);
  }
}

}  // namespace
}  // namespace sw::batch

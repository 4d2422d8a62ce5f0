/*
 * Runs small programs through RunHeadless with a parsed key script and checks how keys, virtual
 * time, screenshots and the printer behave and which exit code comes back. The script sets the
 * pace: its keys are handed over one at a time as the program reads or polls, its waits run on the
 * virtual clock, and its shots are taken when the program next looks for a key. A read past the
 * last key ends the run as a success, so a program here may loop without an exit. Notices go to an
 * error stream that the tests search.
 */
#include "app/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../batch/batch_fixture.h"
#include "platform/pc.h"
#include "scratch_folder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// A script that does not parse fails the test but still gives options back, so the calling test
// goes on.
HeadlessOptions WithScript(std::string_view text) {
  HeadlessOptions options;
  const KeyScriptParse parse = ParseKeyScript(text);
  EXPECT_TRUE(parse.ok) << parse.error.message;
  options.script = parse.script;
  return options;
}

// Binary mode keeps the line ends as they were written. A file that cannot be opened gives an
// empty string, not an exception.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HeadlessScreens : public ::testing::Test {
 protected:
  ScratchFolder scratch_{"sw_headless"};
  // Initialised from scratch_, so it has to stay declared after it.
  fs::path dir_ = scratch_.path();
};

TEST(HeadlessHost, TypesTheScriptThenEndsTheRunAtTheNextRead) {
  const HeadlessOptions options = WithScript("a{Enter}{Up}{F10}");
  std::vector<int> read;
  std::ostringstream err;
  const int code = RunHeadless(
      options,
      [&](Pc& pc) {
        // The read after F10 leaves the program from inside ReadKey, so the 9 below does not
        // become the exit code.
        for (;;) read.push_back(pc.keyboard.ReadKey());
        return 9;
      },
      err);
  EXPECT_EQ(code, kExitOk);
  // {Enter} is one byte, 13. Up and F10 take two reads each: 27, then the key's own code, 'H' or
  // 'D'.
  EXPECT_EQ(read, (std::vector<int>{'a', 13, 27, 'H', 27, 'D'}));
  EXPECT_EQ(err.str(), "");
}

TEST(HeadlessHost, ReturnsTheProgramsExitCodeAndNotesUnusedKeys) {
  std::ostringstream err;
  // Reads only 'a' and returns 0 + 5 = 5. 'b' and 'c' stay unread, which brings the notice but
  // leaves the exit code alone.
  const auto program = [](Pc& pc) { return pc.keyboard.ReadKey() - 'a' + 5; };
  EXPECT_EQ(RunHeadless(WithScript("abc"), program, err), 5);
  EXPECT_NE(err.str().find("ended before the key script"), std::string::npos) << err.str();
}

TEST(HeadlessHost, TypesOneKeystrokeAtATimeWhenTheQueueIsEmpty) {
  std::ostringstream err;
  RunHeadless(
      WithScript("ab{Left}"),
      [](Pc& pc) {
        EXPECT_EQ(pc.keyboard.ReadKey(), 'a');
        EXPECT_EQ(pc.keyboard.Pending(), 0u);  // 'b' is not typed ahead
        // Polling is what types the next key: Pending is 0 before this call and 1 after it, and
        // asking for Pending alone types nothing.
        EXPECT_TRUE(pc.keyboard.KeyPressed());
        EXPECT_EQ(pc.keyboard.Pending(), 1u);
        EXPECT_TRUE(pc.keyboard.KeyPressed());  // still 'b', nothing more queued
        EXPECT_EQ(pc.keyboard.Pending(), 1u);
        EXPECT_EQ(pc.keyboard.ReadKey(), 'b');
        // The queue is empty again, so this read types {Left} itself, takes the 27 and leaves 'K'
        // pending.
        EXPECT_EQ(pc.keyboard.ReadKey(), 27);
        EXPECT_EQ(pc.keyboard.Pending(), 1u);  // an extended key arrives whole
        EXPECT_EQ(pc.keyboard.ReadKey(), 'K');
        return 0;
      },
      err);
}

TEST(HeadlessHost, AWaitStartsWhenTheProgramNextLooksForAKey) {
  std::ostringstream err;
  std::int64_t readAt = -1;
  const int code = RunHeadless(
      WithScript("a{Wait 1500}b{Wait 200}{Wait 300}c"),
      [&](Pc& pc) {
        EXPECT_EQ(pc.keyboard.ReadKey(), 'a');
        pc.clock.Delay(100);  // the program works for a while before it asks again
        EXPECT_EQ(pc.keyboard.ReadKey(), 'b');
        readAt = pc.clock.ElapsedMs();
        EXPECT_EQ(pc.keyboard.ReadKey(), 'c');
        EXPECT_EQ(pc.clock.ElapsedMs(), readAt + 500);  // waits add up
        return 0;
      },
      err);
  EXPECT_EQ(code, kExitOk);
  // 100 ms of work plus the whole wait of 1500 ms, which began at the second read. Counted from
  // the moment 'a' was read, the key would have come at 1500.
  EXPECT_EQ(readAt, 1600);
}

TEST(HeadlessHost, PollsSeeAWaitedKeyOnlyWhenItIsDue) {
  std::ostringstream err;
  int emptyPolls = 0;
  std::int64_t seenAt = -1;
  RunHeadless(
      WithScript("{Wait 10}x"),
      [&](Pc& pc) {
        while (!pc.keyboard.KeyPressed()) ++emptyPolls;
        seenAt = pc.clock.ElapsedMs();
        return 0;
      },
      err);
  EXPECT_EQ(seenAt, 10);
  // Each empty poll moves the virtual clock on by kPollCostMs; without that the loop would not get
  // to 10 ms. The count is exact while kPollCostMs divides 10: a cost of 2 would give five empty
  // polls.
  EXPECT_EQ(emptyPolls, 10 / kPollCostMs);
}

TEST(HeadlessHost, EndlessLoopsStopAtTheTimeLimit) {
  const struct {
    const char* name;
    const char* script;
    std::function<int(Pc&)> program;
  } cases[] = {
      {"polling", "",
       [](Pc& pc) {
         // Unlike a read, a poll with no script left does not end the run, so the time limit has
         // to.
         for (;;) pc.keyboard.KeyPressed();
         return 0;
       }},
      {"pausing", "",
       [](Pc& pc) {
         for (;;) pc.clock.Delay(250);
         return 0;
       }},
      {"waiting for a late key", "{Wait 5000}x", [](Pc& pc) { return int{pc.keyboard.ReadKey()}; }},
  };
  for (const auto& c : cases) {
    HeadlessOptions options = WithScript(c.script);
    // Shorter than the wait of 5000 ms in the last case, so that program is stopped inside ReadKey
    // before 'x' is due.
    options.maxSeconds = 2;
    std::ostringstream err;
    EXPECT_EQ(RunHeadless(options, c.program, err), kExitTimeLimit) << c.name;
    EXPECT_NE(err.str().find("time limit"), std::string::npos) << c.name << ": " << err.str();
  }
}

TEST(HeadlessHost, AProgramFailureIsReportedNotCrashed) {
  std::ostringstream err;
  // The lambda needs its written return type: with no return statement it would be deduced as void
  // and not fit a program that returns int.
  const int code = RunHeadless(
      WithScript(""), [](Pc&) -> int { throw std::runtime_error("out of stars"); }, err);
  EXPECT_EQ(code, kExitError);
  EXPECT_NE(err.str().find("out of stars"), std::string::npos);
}

TEST(HeadlessHost, HandsTheOptionsToThePc) {
  HeadlessOptions options = WithScript("");
  options.programArgs = {"C", "t"};
  options.clockStart = *ParseDateTime("2001-02-03T04:05:06.07");
  options.printerPath = "printed.prn";
  std::ostringstream err;
  RunHeadless(
      options,
      [](Pc& pc) {
        EXPECT_EQ(pc.args, (std::vector<std::string>{"C", "t"}));
        EXPECT_TRUE(pc.clock.IsVirtual());
        // The clock is virtual and starts at clockStart, so the second read here does not depend
        // on how long the test takes.
        const DateTime now = pc.clock.Now();
        EXPECT_EQ(now.year, 2001);
        EXPECT_EQ(now.hour, 4);
        EXPECT_EQ(now.second, 6);
        EXPECT_EQ(pc.printer.OutputPath(), "printed.prn");
        return 0;
      },
      err);
}

TEST_F(HeadlessScreens, ShotsShowTheScreenOnceTheKeysBeforeThemAreRead) {
  HeadlessOptions options = WithScript("{Shot first}a{Shot second}");
  options.screensDirectory = (dir_ / "shots").string();  // created when missing
  std::ostringstream err;
  const int code = RunHeadless(
      options,
      [](Pc& pc) {
        pc.console.WriteLine("ONE");
        // On the way to 'a' the host meets {Shot first}, so that picture holds ONE and not yet
        // TWO.
        pc.keyboard.ReadKey();
        pc.console.WriteLine("TWO");
        // Only {Shot second} is left in the script: it is taken with TWO on the screen, then the
        // run ends and THREE is not written.
        pc.keyboard.ReadKey();
        pc.console.WriteLine("THREE");
        return 0;
      },
      err);
  EXPECT_EQ(code, kExitOk) << err.str();
  const fs::path shots = dir_ / "shots";
  // "final" is not in the script; the host adds it when the run ends.
  for (const char* name : {"first", "second", "final"}) {
    EXPECT_TRUE(fs::exists(shots / (std::string(name) + ".png"))) << name;
  }
  const std::string first = ReadFile(shots / "first.txt");
  EXPECT_NE(first.find("ONE"), std::string::npos);
  EXPECT_EQ(first.find("TWO"), std::string::npos);
  const std::string second = ReadFile(shots / "second.txt");
  EXPECT_NE(second.find("TWO"), std::string::npos);
  EXPECT_EQ(second.find("THREE"), std::string::npos);
  EXPECT_EQ(ReadFile(shots / "final.txt"), second);  // the run ended at the next read
}

TEST_F(HeadlessScreens, ScreenshotFailuresAreNotReportedAsSuccess) {
  fs::create_directories(dir_);
  // A plain file takes the name, so no screenshot folder can be made there; that counts as wrong
  // usage.
  std::ofstream(dir_ / "file") << "x";
  HeadlessOptions options = WithScript("");
  options.screensDirectory = (dir_ / "file").string();  // not a folder
  std::ostringstream err;
  EXPECT_EQ(RunHeadless(
                options, [](Pc&) { return 0; }, err),
            kExitUsage);
  EXPECT_NE(err.str().find("screenshot folder"), std::string::npos);

  fs::create_directories(dir_ / "shots" / "final.png");  // a folder where the file should go
  options.screensDirectory = (dir_ / "shots").string();
  std::ostringstream err2;
  // The folder itself is usable this time and only the last picture fails, so the program's 0 is
  // replaced by kExitError, not kExitUsage.
  EXPECT_EQ(RunHeadless(
                options, [](Pc&) { return 0; }, err2),
            kExitError);
  EXPECT_NE(err2.str().find("final.png"), std::string::npos);
}

// The text beside each screenshot of the graphics screen holds what its cells show: the map
// view's prompt up to the last cell of the screen, and on the next body's screen nothing of the
// texts that the window clear wiped (the longer lines of the body before, the map view's prompt).
TEST_F(HeadlessScreens, ShotTextsOfTheGraphicsScreenShowWhatItsCellsShow) {
  const std::string shots = (dir_ / "shots").string();
  // M opens the map view for a body with a symbol from '1' to '5', and the first shot is taken
  // there. X leaves it, and the zoom goes on to the next occupied slot, whose screen is the second
  // shot.
  const batch::testing::MenuRun run =
      batch::testing::RunMenus("LSAMPLE{Enter} ZZC29{Enter}{Enter}M{Shot mapview}X{Shot zoom}",
                               DateTime{}, dir_.string(), "", shots);
  ASSERT_EQ(run.code, kExitOk) << run.err;
  // Cuts the text from the heading row to its end. Without that row find gives npos and substr
  // throws std::out_of_range, which fails the test.
  const auto lastRows = [&](const char* name) {
    const std::string text = ReadFile(fs::path(shots) / (std::string(name) + ".txt"));
    return text.substr(text.find("             H He"));
  };
  const std::string panel = "             H He  O N Hal Ar CO H O CH\n";
  // A gravity of at most 1 is written with four decimals, hence 0.2176; above 1 it would have one.
  EXPECT_EQ(lastRows("mapview"), panel +
                                     "             g =0.2176\n"
                                     "             Av. Temperature    590 K\n"
                                     "             Pressure: 0.000 [Earth = 1]\n"
                                     "             P:Print Z:Zoom G:Grd X:eXit\n");
  EXPECT_EQ(lastRows("zoom"), panel +
                                  "             g =0.1546\n"
                                  "             Av. Temperature    417 K\n"
                                  "             Pressure: 0.000 [Earth = 1]\n"
                                  "             M:Map D:Data     X:eXit\n");
}

// A printer that cannot be written is told once, on standard error, when the run ends; the
// program itself only saw its writes fail.
TEST(HeadlessHost, TellsOncePerRunThatPrinterOutputCouldNotBeWritten) {
  HeadlessOptions options = WithScript("");
  // The process id keeps the name apart from those of other test runs going on at the same time.
  const fs::path missing =
      fs::temp_directory_path() / ("sw_no_such_folder_" + std::to_string(getpid()));
  options.printerPath = (missing / "LPT1.PRN").string();
  std::ostringstream err;
  int failedWrites = 0;
  const int code = RunHeadless(
      options,
      [&](Pc& pc) {
        for (int i = 0; i < 3; ++i) failedWrites += pc.printer.Write("line\r\n") ? 0 : 1;
        return 0;
      },
      err);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(failedWrites, 3);
  const std::string text = err.str();
  const std::string notice = "stellwright: printer output could not be written: cannot open " +
                             options.printerPath + " (no such folder)\n";
  EXPECT_NE(text.find(notice), std::string::npos) << text;
  // The first and the last match at one position mean a single notice. Two npos would be equal as
  // well, which the check before this one rules out.
  EXPECT_EQ(text.find(notice), text.rfind(notice)) << text;

  options.printerPath =
      (fs::temp_directory_path() / ("sw_printer_ok_" + std::to_string(getpid()))).string();
  // A fresh stream, since err still holds the notice of the failed run.
  std::ostringstream quiet;
  RunHeadless(
      options, [](Pc& pc) { return pc.printer.Write("x") ? 0 : 1; }, quiet);
  fs::remove(options.printerPath);
  EXPECT_EQ(quiet.str().find("printer"), std::string::npos) << quiet.str();
}

}  // namespace
}  // namespace sw

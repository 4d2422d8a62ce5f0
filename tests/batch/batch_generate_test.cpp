/*
 * Tests the generate command from outside: each test runs it in a temporary folder and checks the
 * exit code, the messages and the files left there. Expected sectors come from two other routes, a
 * headless run of the menus whose clock is set to give the same seed, and a direct call of
 * GenerateSector. The remaining tests cover the seed taken from the clock, refused arguments and
 * an output folder that cannot be created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/front_end.h"
#include "batch/batch_machine.h"
#include "batch/sector_operations.h"
#include "batch_fixture.h"
#include "hosttools/exit_codes.h"
#include "model/sector.h"

namespace sw::batch {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::RunMenus;
using testing::TempFolder;

// Sets the time of day only; the date keeps DateTime's defaults, as ClockSeed does not use it.
DateTime At(int hour, int minute, int second, int hundredths) {
  DateTime when;
  when.hour = hour;
  when.minute = minute;
  when.second = second;
  when.hundredths = hundredths;
  return when;
}

// The seed the start-up takes from the clock at that moment.
std::uint32_t ClockSeed(const DateTime& when) {
  // Hour and minute fill the low 16 bits, second and hundredths the high 16. 13:45:07.89 gives 45
  // + 256 * 13 = 3373 and 89 + 256 * 7 = 1881, so the seed is 3373 + 65536 * 1881 = 123276589.
  return static_cast<std::uint32_t>(when.minute + 256 * when.hour) +
         65536u * static_cast<std::uint32_t>(when.hundredths + 256 * when.second);
}

TEST(BatchGenerate, WritesTheSectorThatTheMenusGenerateFromTheSameSeed) {
  for (const DateTime& when : {At(9, 5, 0, 0), At(13, 45, 7, 89), At(23, 59, 59, 99)}) {
    // A new folder for each clock time, so a MENU.SEC left by an earlier pass cannot stand in for
    // one that was not saved.
    TempFolder folder;
    // The start-up seeds the random source from the clock; G generates, S saves.
    const testing::MenuRun menus = RunMenus("G  SMENU{Enter}", when, folder.str());
    ASSERT_EQ(menus.code, 0) << menus.err;
    const std::string expected = ReadFile(folder / "MENU.SEC");
    // One line for each of the 10 x 10 cells; this makes sure the menus saved a whole sector
    // before it serves as the expected text.
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 100) << when.hour;

    const std::string seed = std::to_string(ClockSeed(when));
    const testing::CommandRun run =
        RunCommand({"generate", "--seed", seed, "--out", folder.str(), "--name", "BATCH"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadFile(folder / "BATCH.SEC"), expected) << "seed " << seed;
    EXPECT_NE(run.out.find("seed " + seed), std::string::npos) << run.out;
    // The description records the seed and the brief analysis.
    const std::string doc = ReadFile(folder / "BATCH.DOC");
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(
        doc.rfind("Generated from seed " + seed + ": stellwright generate --seed " + seed + "\r\n",
                  0),
        0u)
        << doc;
    EXPECT_NE(doc.find("This sector contains "), std::string::npos) << doc;
    EXPECT_NE(doc.find("# = Oxygen World"), std::string::npos) << doc;
  }
}

TEST(BatchGenerate, CountsOnFromTheSeedAndNumbersTheFiles) {
  TempFolder folder;
  // The seeds run 4294967295, 0, 1 and so on to 8. The folder "new" does not exist yet, so the
  // command has to create it.
  const testing::CommandRun run = RunCommand({"generate", "--seed", "4294967295", "--count", "10",
                                              "--out", folder / "new", "--name", "ARC"});
  ASSERT_EQ(run.code, 0) << run.err;
  for (int i = 0; i < 10; ++i) {
    const std::uint32_t seed = 4294967295u + static_cast<std::uint32_t>(i);  // wraps to 0
    // A new machine for each seed, so the expected sector depends on that seed alone and not on
    // the ones generated before it.
    BatchMachine machine;
    const SectorGrid grid = GenerateSector(machine, seed);
    std::string expected;
    for (const SystemRecord& record : grid.cells) expected += record.str() + "\r\n";
    // With ten files the numbers have two digits: ARC01 to ARC10.
    const std::string name = "ARC" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    EXPECT_EQ(ReadFile(folder / ("new/" + name + ".SEC")), expected) << name;
    EXPECT_NE(run.out.find(name + ".SEC seed " + std::to_string(seed) + ","), std::string::npos)
        << run.out;
  }
}

TEST(BatchGenerate, WithoutASeedTakesOneFromTheClockAndPrintsIt) {
  TempFolder folder;
  const testing::CommandRun run = RunCommand({"generate", "--out", folder.str()});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string prefix = "seed ";
  ASSERT_EQ(run.out.rfind(prefix, 0), 0u) << run.out;
  // std::stoul stops at the first character that is not a digit, so the rest of the output does no
  // harm.
  const std::uint32_t seed = static_cast<std::uint32_t>(std::stoul(run.out.substr(prefix.size())));
  EXPECT_NE(run.out.find("(from the clock)"), std::string::npos) << run.out;
  // The printed seed makes the same sector again.
  const testing::CommandRun again = RunCommand(
      {"generate", "--seed", std::to_string(seed), "--out", folder.str(), "--name", "AGAIN"});
  // The name AGAIN keeps the first run's SECTOR.SEC, the default name, from being overwritten
  // before the comparison.
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(ReadFile(folder / "AGAIN.SEC"), ReadFile(folder / "SECTOR.SEC"));
}

TEST(BatchGenerate, RefusesNamesTheLoadMenuCannotTakeAndBadNumbers) {
  TempFolder folder;
  // Twelve characters are too many for a name; eleven are too many once a file number is added.
  // 4294967296 is one more than 32 bits hold.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--name", "TWELVECHARSX"}, "--name"},
      {{"--name", "ELEVENCHARS", "--count", "2"}, "--name"},
      {{"--name", "A/B"}, "--name"},
      {{"--name", "A B"}, "--name"},
      {{"--count", "0"}, "--count"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "many"}, "--seed"},
      {{"--bogus"}, "--bogus"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"generate", "--out", folder.str()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing::CommandRun run = RunCommand(args);
    EXPECT_EQ(run.code, kExitUsage) << c.args[0] << ' ' << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Checked after all the cases: no refused command may leave a file behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.str()));
}

TEST(BatchGenerate, AFolderThatCannotBeMadeIsAFailure) {
  TempFolder folder;
  // The temporary stream closes at the end of the statement, so a plain file already occupies the
  // path when the command runs.
  std::ofstream(folder / "file") << "x";
  const testing::CommandRun run = RunCommand({"generate", "--seed", "1", "--out", folder / "file"});
  // The arguments are well formed and the failure is on disk, hence kExitError and not kExitUsage.
  EXPECT_EQ(run.code, kExitError);
  EXPECT_NE(run.err.find("cannot create the folder"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace sw::batch

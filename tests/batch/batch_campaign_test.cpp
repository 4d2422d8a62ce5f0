/*
 * Runs the campaign command, and the atlas, report and render commands that read its file, on real
 * files in a temporary folder. A test sets up a SampleFolder, often puts a campaign file there
 * with Write, calls RunCommand, and then judges the exit code, the two output texts and the bytes
 * left on disk. The campaign file is found by its name beside the sector, RIM.campaign.toml for
 * RIM.SEC, unless --campaign names another. Much of the checking is about what must not happen: a
 * refused or failed command may change no file, and a players' report may not tell of an unknown
 * system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "campaign/campaign_file.h"
#include "campaign/names.h"
#include "hosttools/exit_codes.h"
#include "platform/disk.h"
#include "storage/sector_file_format.h"

namespace sw::batch {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::TempFolder;

// A folder holding a copy of the sample sector and its description, as RIM.SEC and RIM.DOC.
struct SampleFolder {
  // Must stay the first member: members are initialised in the order they are declared, and both
  // paths below are built from it.
  TempFolder folder;
  std::string sector = folder / "RIM.SEC";
  // Only the path: no campaign file is made here, so a test starts without one until it writes it
  // or runs the command.
  std::string campaign = folder / "RIM.campaign.toml";
  SampleFolder() {
    std::filesystem::copy_file(testing::SampleSector(), sector);
    std::filesystem::copy_file(std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/SAMPLE.DOC",
                               folder / "RIM.DOC");
  }
  // Reads the sector anew at each call. A failed read is reported with EXPECT, since ASSERT cannot
  // be used in a function that returns a value, and the grid is returned all the same.
  SectorGrid Grid() const {
    Disk disk;
    SectorGrid grid;
    EXPECT_EQ(ReadSectorFile(disk, sector, grid), kDiskOk);
    return grid;
  }
};

// Replaces the whole file. Binary mode keeps "\r\n" and stray bytes as given on every platform,
// and the temporary stream closes at the end of the statement, so the command run next sees the
// complete file.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BatchCampaign, WritesAStartingFileBesideTheSectorAndNeverReplacesOne) {
  SampleFolder sample;
  const testing::CommandRun run = RunCommand({"campaign", sample.sector});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out, "wrote " + sample.campaign + " (19 systems, 95 bodies named)\n");
  EXPECT_EQ(run.err, "");
  const std::string written = ReadFile(sample.campaign);
  const campaign::CampaignRead read = campaign::ParseCampaign(written, sample.campaign);
  ASSERT_TRUE(read.Ok()) << read.error.Text();
  EXPECT_TRUE(read.warnings.empty());
  // This title comes from RIM.DOC; the next test removes that file and gets the sector's file name
  // instead.
  EXPECT_EQ(read.campaign.title, "THE SAMPLE SECTOR: THE CORDELIA REACH");
  EXPECT_EQ(read.campaign.systems.size(), 19u);
  EXPECT_EQ(read.campaign.System("433")->players, campaign::PlayersSetting::Unknown);  // restricted
  EXPECT_EQ(read.campaign.System("043")->players, campaign::PlayersSetting::Surveyed);

  // Again: refused, the file as it was; --force replaces it; --out writes elsewhere.
  Write(sample.campaign, "# mine\n");
  // The file now holds a text the command would not write itself, so a replacement could not go
  // unnoticed.
  const testing::CommandRun again = RunCommand({"campaign", sample.sector});
  EXPECT_EQ(again.code, kExitError);
  EXPECT_EQ(again.err, "stellwright campaign: " + sample.campaign +
                           " exists (--update adds the systems it lacks, --force replaces it); "
                           "nothing written\n");
  EXPECT_EQ(ReadFile(sample.campaign), "# mine\n");
  ASSERT_EQ(RunCommand({"campaign", sample.sector, "--force"}).code, kExitOk);
  // The same bytes as the first run: what is generated depends on the sector and its description,
  // not on the file being replaced.
  EXPECT_EQ(ReadFile(sample.campaign), written);
  const std::string elsewhere = sample.folder / "other.toml";
  // RIM.campaign.toml still exists here, so the refusal concerns the file to be written, not the
  // one beside the sector.
  ASSERT_EQ(RunCommand({"campaign", sample.sector, "--out", elsewhere}).code, kExitOk);
  EXPECT_EQ(ReadFile(elsewhere), written);
}

TEST(BatchCampaign, TheTitleIsTheFileNameWithoutADescription) {
  SampleFolder sample;
  std::filesystem::remove(sample.folder / "RIM.DOC");
  ASSERT_EQ(RunCommand({"campaign", sample.sector}).code, kExitOk);
  // The line feeds on both sides pin the whole line, so a longer title that merely contains the
  // file name does not pass.
  EXPECT_NE(ReadFile(sample.campaign).find("\ntitle = \"RIM.SEC\"\n"), std::string::npos);
}

// --update appends the systems the file lacks, in its own line ends, and changes no byte of it;
// entries the sector has no place for are named with their lines.
TEST(BatchCampaign, UpdateAppendsTheMissingSystemsAndKeepsEveryByte) {
  SampleFolder sample;
  const std::string existing =
      "title = \"Mine\"\r\n"
      "[system.043]\r\nname = \"Wainur\"\r\n"                // kept
      "[system.147]\r\nname = \"Moved\"\r\n"                 // 146 lies at z 6
      "[system.939.body.7]\r\nname = \"Nothing there\"\r\n"  // orbit 7 is empty
      "[system.103]\r\nname = \"Esdei\"\r\nnonsense = 1";    // no line end at the end
  Write(sample.campaign, existing);
  const testing::CommandRun run = RunCommand({"campaign", sample.sector, "--update"});
  // Entries that do not fit the sector are only warnings: the update goes ahead and the exit code
  // stays kExitOk.
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::string file = sample.campaign;
  EXPECT_EQ(run.err, "stellwright: warning: " + file +
                         ":10: system.103.nonsense: unknown key (left aside)\n"
                         "stellwright: warning: " +
                         file +
                         ":4: system.147: no system at 147 (the system at 14 lies at z 6)\n"
                         "stellwright: warning: " +
                         file + ":6: system.939.body.7: orbit 7 of system 939 holds nothing\n");
  const std::string updated = ReadFile(file);
  ASSERT_EQ(updated.substr(0, existing.size()), existing);
  EXPECT_EQ(updated.find('\n', existing.size()), existing.size() + 1);  // "\r\n" ends the last line
  // Starts past the two bytes that ended the old last line. The next line feed must be the second
  // half of a "\r\n", which shows that the added lines follow the file's own line ends.
  EXPECT_EQ(updated.find("\n", existing.size() + 2) - 1, updated.find("\r\n", existing.size() + 2));

  const campaign::CampaignRead read = campaign::ParseCampaign(updated, file);
  ASSERT_TRUE(read.Ok()) << read.error.Text();
  // The sector's 19 systems and the stray 147, which is kept. Three of the 19 were there already
  // (043, 103, and 939 through its body), so 16 are added.
  EXPECT_EQ(read.campaign.systems.size(), 20u);  // 147 too
  EXPECT_EQ(read.campaign.System("043")->name, "Wainur");
  EXPECT_EQ(read.campaign.System("043")->bodies.size(), 0u);  // only missing systems are added
  // The section for 147 does not count for the system at 146, although both name cell 14: the
  // height is part of the location.
  EXPECT_EQ(read.campaign.System("146")->players, campaign::PlayersSetting::Surveyed);
  // None of the new names is one the file had.
  const campaign::SectorNames fresh = campaign::GenerateNames(sample.Grid());
  // The name is the one GenerateNames gives for the whole sector, although only part of the
  // systems is being added.
  EXPECT_EQ(read.campaign.System("115")->name, fresh.systems.at("115"));
  EXPECT_NE(run.out.find(": added 16 systems"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(115 146 208 "), std::string::npos) << run.out;

  // Nothing missing: nothing written.
  const auto time = std::filesystem::last_write_time(file);
  const testing::CommandRun again = RunCommand({"campaign", sample.sector, "--update"});
  EXPECT_EQ(again.code, kExitOk);
  EXPECT_EQ(again.out,
            file + ": every system of " + sample.sector + " has its section; nothing added\n");
  EXPECT_EQ(ReadFile(file), updated);
  // Equal bytes alone would also pass if the file were written again with the same content; the
  // unchanged time shows that it was left alone.
  EXPECT_EQ(std::filesystem::last_write_time(file), time);
}

TEST(BatchCampaign, UpdateWithoutAFileWritesANewOne) {
  SampleFolder sample;
  ASSERT_EQ(RunCommand({"campaign", sample.sector, "--update"}).code, kExitOk);
  SampleFolder other;
  ASSERT_EQ(RunCommand({"campaign", other.sector}).code, kExitOk);
  // The two files come from different folders, so their equality also shows that no path of the
  // folder gets into the file.
  EXPECT_EQ(ReadFile(sample.campaign), ReadFile(other.campaign));
}

// What stops the command leaves every file as it was.
TEST(BatchCampaign, ABrokenFileOrBadUsageWritesNothing) {
  SampleFolder sample;
  const struct {
    std::string bytes;  // the campaign file before
    std::vector<std::string> args;
    // Text that does not parse and options that clash give kExitUsage; a file that parses but has
    // no room for new sections gives kExitError.
    int code;
    // Only a part of the error text. In the first case column 14 is the line feed that cuts the
    // string short, after the 13 characters of title = "open.
    std::string message;
  } cases[] = {
      {"title = \"open\n",
       {"--update"},
       kExitUsage,
       ":1:14: Error while parsing string: unescaped control characters"},
      {"[system.043]\nname = \"x\xff\"\n",
       {"--update"},
       kExitUsage,
       ":2:9: Encountered invalid utf-8 sequence"},
      // A system table written inline cannot take the sections to add.
      {"system = { \"043\" = { name = \"A\" } }\n",
       {"--update"},
       kExitError,
       "cannot add the missing systems to "},
      {"# mine\n", {"--update", "--force"}, kExitUsage, "give one"},
      {"# mine\n", {"--out", sample.sector}, kExitUsage, " is the sector file "},
  };
  for (const auto& c : cases) {
    Write(sample.campaign, c.bytes);
    // Taken for the last case above all, where --out names the sector file itself and a careless
    // write would destroy it.
    const std::string sector = ReadFile(sample.sector);
    std::vector<std::string> args = {"campaign", sample.sector};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing::CommandRun run = RunCommand(args);
    EXPECT_EQ(run.code, c.code) << c.message << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(sample.campaign), c.bytes);
    EXPECT_EQ(ReadFile(sample.sector), sector);
    // RIM.SEC, RIM.DOC and the campaign file. A fourth entry would be something a stopped command
    // left behind, such as a half-written output.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sample.folder.path()),
                            std::filesystem::directory_iterator()),
              3)
        << "no other file";
  }
  // Written only after the loop, which counts on exactly three files in the folder.
  Write(sample.folder / "NOTES.SEC", "Notes of the game\r\nnot a sector\r\n");
  const testing::CommandRun notes = RunCommand({"campaign", sample.folder / "NOTES.SEC"});
  EXPECT_EQ(notes.code, kExitError);
  EXPECT_NE(notes.err.find("not a sector file"), std::string::npos) << notes.err;
  EXPECT_FALSE(std::filesystem::exists(sample.folder / "NOTES.campaign.toml"));
  const testing::CommandRun missing = RunCommand({"campaign", sample.folder / "NONE.SEC"});
  // A sector that is absent and one that is not a sector file share the exit code, so the message
  // is what tells them apart.
  EXPECT_EQ(missing.code, kExitError);
  EXPECT_NE(missing.err.find("cannot read the sector file"), std::string::npos) << missing.err;
}

// Every command that reads a campaign file stops at a broken one before it writes anything, and
// names the file, the line and the column; one that --campaign names and that is missing is an
// error of its own.
TEST(BatchCampaign, ABrokenFileStopsTheCommandsThatReadOneBeforeTheyWrite) {
  SampleFolder sample;
  Write(sample.campaign, "title = \"The Rim\"\n[system.043]\nname = \"Open\n");
  const std::string out = sample.folder / "out";
  const std::vector<std::string> commands[] = {
      {"atlas", sample.sector, "--out", out},
      {"atlas", sample.sector, "--out", out, "--players"},
      {"render", sample.sector, "--out", out},
      {"report", sample.sector, "--format", "json", "--out", out},
      {"report", sample.sector, "--format", "csv", "--players"},
  };
  for (const std::vector<std::string>& args : commands) {
    const testing::CommandRun run = RunCommand(args);
    EXPECT_EQ(run.code, kExitUsage) << args[0] << ": " << run.err;
    EXPECT_NE(run.err.find(sample.campaign + ":3:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(nothing written)"), std::string::npos) << run.err;
    // The last command has no --out, so a report begun too early would show up here and not in the
    // folder.
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(out)) << args[0];
  }
  const testing::CommandRun missing =
      RunCommand({"atlas", sample.sector, "--out", out, "--campaign", sample.folder / "NO.toml"});
  // The broken RIM.campaign.toml is still beside the sector, yet the error is about NO.toml: a
  // named file takes the place of the one found by name. It is kExitError, where a file that does
  // not parse gives kExitUsage.
  EXPECT_EQ(missing.code, kExitError);
  EXPECT_NE(missing.err.find("NO.toml (no such file)"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The JSON without its indentation: "key":value, one line (its texts hold no line feed).
std::string Compact(const std::string& json) {
  // Lets the tests search for neighbouring fields as one text: a line feed goes together with the
  // spaces after it, so a line feed, two spaces and "slot": 1 become "slot":1.
  std::string out;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '\n') {
      while (i + 1 < json.size() && json[i + 1] == ' ') ++i;
    } else if (json.compare(i, 3, "\": ") == 0) {
      // The match takes in the quote that closes the key, so a colon and space within a text stay
      // unless a quote stands right before them. Three characters are used up: two by the step
      // below, one by the loop.
      out += "\":";
      i += 2;
    } else {
      out += json[i];
    }
  }
  return out;
}

// report and render read the campaign beside the sector: names and tags as extra fields, and with
// --players what the players know (nothing of an unknown system, of a charted one its place,
// centre, name and summary); a moon the survey does not find is a warning with file and line, of
// the reports and of the atlas.
TEST(BatchCampaign, ReportsAndPicturesTellTheNamesAndWhatThePlayersKnow) {
  SampleFolder sample;
  Write(sample.campaign, R"([system.043]
name = "Tavrel \"the first\""
tags = ["dry", "<b>"]
[system.043.body.1]
name = "Vesk"
[system.043.body.1.moon.1]
name = "Pip"
[system.043.body.1.moon.9]
name = "Nomoon"
[system.103]
name = "Brinn"
summary = "Charted-summary"
players = "charted"
[system.115]
name = "Hidden"
players = "unknown"
)");
  // Runs one report, requires success and returns its output for the searches below. It looks at
  // the first extra argument, so the list may not be empty; a run that starts with --players is
  // the plain text report and skips the warning check.
  const auto report = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"report", sample.sector};
    args.insert(args.end(), extra.begin(), extra.end());
    const testing::CommandRun run = RunCommand(args);
    EXPECT_EQ(run.code, 0) << run.err;
    // The JSON and CSV reports survey the moons (the text is the printer's).
    if (extra.front() == "--format") {
      EXPECT_NE(
          run.err.find(sample.campaign + ":8: system.043.body.1.moon.9: the body in orbit "
                                         "1 of system 043 has no moon 9 (its moons: 1 and 2)"),
          std::string::npos)
          << run.err;
    }
    return run.out;
  };
  // The full report must contain "Hidden", which shows that the searches for it in the players'
  // report could find it.
  const std::string json = Compact(report({"--format", "json"}));
  for (const char* text :
       {R"("location":"043","name":"Tavrel \"the first\"","tags":["dry","<b>"])",
        R"("slot":1,"name":"Vesk")", R"("index":1,"name":"Pip")", "\"Hidden\""}) {
    EXPECT_NE(json.find(text), std::string::npos) << text;
  }
  const std::string players = Compact(report({"--format", "json", "--players"}));
  EXPECT_EQ(players.find("Hidden"), std::string::npos);
  // The quotes limit the search to the location as a whole value; the bare digits could stand
  // inside another number.
  EXPECT_EQ(players.find("\"115\""), std::string::npos);
  const std::size_t charted = players.find(R"("location":"103","name":"Brinn")");
  ASSERT_NE(charted, std::string::npos);
  const std::string brinn =
      players.substr(charted, players.find("\"location\"", charted + 1) - charted);
  EXPECT_NE(brinn.find(R"("summary":"Charted-summary","players":"charted")"), std::string::npos)
      << brinn;
  EXPECT_EQ(brinn.find("\"record\""), std::string::npos) << brinn;
  EXPECT_EQ(brinn.find("\"slot\":1"), std::string::npos) << "no body but the centre: " << brinn;
  const std::string csv = report({"--format", "csv", "--players"});
  EXPECT_EQ(csv.find("Hidden"), std::string::npos);
  const std::string allCsv = report({"--format", "csv"});
  EXPECT_NE(allCsv.find(",name,tags,"), std::string::npos);
  EXPECT_NE(allCsv.find(",slot,body.name,"), std::string::npos);
  // The name holds quotes, so it is put in quotes with the inner ones doubled; the tags are joined
  // by a semicolon and need none. The same name has backslashes in the JSON and &quot; in the
  // index page.
  EXPECT_NE(allCsv.find(R"(,"Tavrel ""the first""",dry;<b>,)"), std::string::npos);
  EXPECT_EQ(report({"--players"}).find("System 115"), std::string::npos);

  const std::string out = sample.folder / "pictures";
  const testing::CommandRun render =
      RunCommand({"render", sample.sector, "--out", out, "--scale", "1", "--players"});
  ASSERT_EQ(render.code, 0) << render.err;
  const std::string index = ReadFile(out + "/index.html");
  EXPECT_NE(index.find("System 04 Tavrel &quot;the first&quot;</a>"), std::string::npos);
  // A plain list item, where system 04 has a link: the charted system gets no pictures, so there
  // is nothing to link to.
  EXPECT_NE(index.find("<li>System 10 Brinn (charted)</li>"), std::string::npos);
  EXPECT_EQ(index.find("Hidden"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(out + "/system-04-strip.png"));
  // Picture files are named by the cell alone, the first two digits of the location: 103 would be
  // system-10 and 115 system-11.
  EXPECT_FALSE(std::filesystem::exists(out + "/system-10-strip.png"));
  EXPECT_FALSE(std::filesystem::exists(out + "/system-11-strip.png"));
  // The atlas surveys the moons too.
  const testing::CommandRun atlas =
      RunCommand({"atlas", sample.sector, "--out", sample.folder / "atlas", "--scale", "1"});
  ASSERT_EQ(atlas.code, 0) << atlas.err;
  // Ends at the moon's key, so it checks the file, the line and the entry, and leaves the rest of
  // the wording to the check on the reports.
  EXPECT_NE(atlas.err.find(sample.campaign + ":8: system.043.body.1.moon.9: "), std::string::npos)
      << atlas.err;
}

}  // namespace
}  // namespace sw::batch

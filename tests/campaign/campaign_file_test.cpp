/*
 * Tests how campaign text in TOML becomes a Campaign and what the players may see of it.
 * ParseCampaign, or ReadCampaignFile for a path, yields an outcome, an error when reading failed,
 * and warnings for entries that were readable but wrong. CheckAgainstSector then compares the
 * entries with a sector grid, which parsing alone does not know. Last, the knowledge rule combines
 * a system's players setting with its restriction mark, and ForPlayers uses the grid to cut the
 * campaign down. Expected messages hold line numbers, so adding or removing a line in a test text
 * shifts them.
 */
#include "campaign/campaign_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "campaign/knowledge.h"
#include "campaign/sample_sector.h"
#include "scratch_folder.h"

namespace sw::campaign {
namespace {

// A file with every key in its place.
constexpr const char* kComplete = R"(title = "The Quiet Reach"
summary = "Nine systems on the rim."
notes = """
A *quiet* corner.
"""
gm = "The beacon is a trap."

[system.043]
name = "Tavren"
tags = ["trade", "frontier"]
summary = "A busy port."
notes = "Docks everywhere."
gm = "The harbour master is a smuggler."
players = "charted"

[system.043.body.3]
name = "Olmeth"
notes = "Wet."
gm = "Ruins under the sea."

[system.043.body.3.moon.2]
name = "Pell"
notes = "Small."
gm = "A listening post."

[system.712]
players = "unknown"
)";

// Turns diagnostics into strings so that a test compares the whole list at once, which also fixes
// their number and order.
std::vector<std::string> Texts(const std::vector<Diagnostic>& diagnostics) {
  std::vector<std::string> texts;
  for (const Diagnostic& d : diagnostics) texts.push_back(d.Text());
  return texts;
}

TEST(CampaignFile, ReadsEveryKeyIntoThePlainValue) {
  const CampaignRead read = ParseCampaign(kComplete, "q.campaign.toml");
  ASSERT_TRUE(read.Ok()) << read.error.Text();
  EXPECT_TRUE(read.warnings.empty()) << ::testing::PrintToString(Texts(read.warnings));
  const Campaign& c = read.campaign;
  EXPECT_EQ(c.title, "The Quiet Reach");
  EXPECT_EQ(c.summary, "Nine systems on the rim.");
  // TOML drops the line break right after the opening triple quotes but keeps the one before the
  // closing ones, hence the newline at the end only.
  EXPECT_EQ(c.notes, "A *quiet* corner.\n");
  EXPECT_EQ(c.gm, "The beacon is a trap.");
  const SystemEntry* system = c.System("043");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->name, "Tavren");
  EXPECT_EQ(system->tags, (std::vector<std::string>{"trade", "frontier"}));
  EXPECT_EQ(system->summary, "A busy port.");
  EXPECT_EQ(system->notes, "Docks everywhere.");
  EXPECT_EQ(system->gm, "The harbour master is a smuggler.");
  EXPECT_EQ(system->players, PlayersSetting::Charted);
  EXPECT_EQ(system->line, 8);
  const BodyEntry* body = c.Body("043", 3);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->name, "Olmeth");
  EXPECT_EQ(body->gm, "Ruins under the sea.");
  EXPECT_EQ(body->line, 16);
  const MoonEntry* moon = c.Moon("043", 3, 2);
  ASSERT_NE(moon, nullptr);
  EXPECT_EQ(moon->name, "Pell");
  EXPECT_EQ(moon->notes, "Small.");
  EXPECT_EQ(moon->gm, "A listening post.");
  EXPECT_EQ(c.System("712")->players, PlayersSetting::Unknown);
  // Looking up an entry the file does not give yields null, at system, body and moon level alike.
  EXPECT_EQ(c.System("044"), nullptr);
  EXPECT_EQ(c.Body("043", 4), nullptr);
  EXPECT_EQ(c.Moon("043", 3, 1), nullptr);
}

// What is not TOML is read as nothing at all, with the place where it stops being TOML.
TEST(CampaignFile, ASyntaxErrorOrInvalidUtf8NamesItsLineAndColumn) {
  // Columns count from 1. An unclosed string is reported at its line break: column 14 in the first
  // case. For a bad UTF-8 byte the expected column is that of the character before it: in the
  // third case the f stands at column 11 and the bad byte follows at 12.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"title = \"open\n", "c.toml:1:14: "},
      {"[system.043]\nname = \"Tavren\"\n[system.043]\n", "c.toml:3:1: "},
      {"title = \"ok\"\n\n[system.043]\nname = \"Caf\xe9\"\n", "c.toml:4:11: "},
      {"title = \"ok\"\n# a comment \xff\n", "c.toml:2:12: "},
      {"= 3\n", "c.toml:1:1: "},
      // Characters outside a string that toml++'s own tables miss.
      {"\xef\xbb\xbb = 1\n", "c.toml:1:1: "},
      {"[\xe1\x9a\xa0]\n", "c.toml:1:2: "},
      {"title = 1 \xc3\xa9\n", "c.toml:1:11: "},
  };
  for (const auto& c : cases) {
    const CampaignRead read = ParseCampaign(c.text, "c.toml");
    EXPECT_EQ(read.outcome, ReadOutcome::BadSyntax) << c.text;
    // Compares just the start of the message, so the parser's own wording after the position may
    // change without failing the test.
    EXPECT_EQ(read.error.Text().rfind(c.error, 0), 0u) << read.error.Text();
    EXPECT_TRUE(read.campaign.systems.empty());
  }
  // The byte c3 opens a two-byte sequence, but 28 cannot continue one, so the message has to speak
  // of the encoding.
  EXPECT_NE(ParseCampaign("title = \"\xc3\x28\"\n", "c.toml").error.message.find("utf-8"),
            std::string::npos);
}

// What the campaign has no place for is left aside with a warning at its line; the rest is read.
TEST(CampaignFile, WhatHasNoPlaceIsAWarningAtItsLineAndTheRestIsRead) {
  // Each table tries a different kind of mistake: unknown keys, wrong types, malformed codes,
  // slots and moon indices out of range, and repeated names. Names are compared without regard to
  // case, and across systems, bodies and moons together.
  const char* text = R"(titel = "typo"
title = 7
[system.043]
name = "Tavren"
tags = ["trade", 5]
players = "Known"
colour = "red"
[system.43]
name = "short"
[system.044]
name = "TAVREN"
players = 3
summary = "two
lines"
[system.044.body.18]
name = "far out"
[system.044.body.2]
name = "Dune Sea"
moon = 4
[system.044.body.5.moon.21]
name = "past the last"
[system.044.body.5.moon.3]
name = "dune sea"
size = 2
[system.045]
body = "none"
)";
  // The summary's line break comes from a multi-line basic string.
  std::string withMultiLine = text;
  // A TOML string in single quotation marks may not span lines and would fail the whole parse. The
  // replaced piece is 11 characters long, and both forms hold one line break, so the lines after
  // it keep their numbers.
  withMultiLine.replace(withMultiLine.find("\"two\nlines\""), 11, "\"\"\"two\nlines\"\"\"");
  const CampaignRead read = ParseCampaign(withMultiLine, "c.toml");
  ASSERT_TRUE(read.Ok()) << read.error.Text();
  const std::vector<std::string> expected = {
      "c.toml:1: titel: unknown key (left aside)",
      "c.toml:2: title: expected a string, found an integer (left aside)",
      "c.toml:5: system.043.tags[1]: expected a string, found an integer (left aside)",
      "c.toml:6: system.043.players: \"Known\" is not \"unknown\", \"charted\" or \"surveyed\"; "
      "the players' edition leaves the system out",
      "c.toml:7: system.043.colour: unknown key (left aside)",
      "c.toml:8: system.43: not a location code (the x, y and z digits, as \"043\"; left aside)",
      "c.toml:10: system.044.name: \"TAVREN\" is already the name of system 043 (line 3)",
      "c.toml:12: system.044.players: expected \"unknown\", \"charted\" or \"surveyed\", found "
      "an integer; the players' edition leaves the system out",
      "c.toml:13: system.044.summary: a line break in a one-line text (read as a space)",
      "c.toml:15: system.044.body.18: not a slot (0 the centre, 1 to 17 the orbits; left aside)",
      "c.toml:19: system.044.body.2.moon: expected a table, found an integer (left aside)",
      "c.toml:20: system.044.body.5.moon.21: not a moon's index (0 to 20, as the JSON report "
      "gives it; left aside)",
      "c.toml:22: system.044.body.5.moon.3.name: \"dune sea\" is already the name of body 2 of "
      "system 044 (line 17)",
      "c.toml:24: system.044.body.5.moon.3.size: unknown key (left aside)",
      "c.toml:26: system.045.body: expected a table, found a string (left aside)",
  };
  EXPECT_EQ(Texts(read.warnings), expected);
  const Campaign& c = read.campaign;
  EXPECT_EQ(c.title, "");
  // A wrong element costs only itself: the 5 is dropped and the valid tag before it stays.
  EXPECT_EQ(c.System("043")->tags, std::vector<std::string>{"trade"});
  // A players value that cannot be read is kept apart from one not given. Treated as not given, it
  // would make an unrestricted system surveyed and show the players everything, because of a
  // typing mistake.
  EXPECT_EQ(c.System("043")->players, PlayersSetting::Unreadable);
  EXPECT_EQ(c.System("044")->players, PlayersSetting::Unreadable);
  EXPECT_EQ(c.System("044")->name, "TAVREN");  // a duplicate name is still used
  EXPECT_EQ(c.System("044")->summary, "two lines");
  EXPECT_EQ(c.Body("044", 2)->name, "Dune Sea");
  EXPECT_EQ(c.Moon("044", 5, 3)->name, "dune sea");
  EXPECT_EQ(c.System("43"), nullptr);
  // The three are 043, 044 and 045. The last stays although its body value was left aside, while
  // the malformed code 43 makes no entry.
  EXPECT_EQ(c.systems.size(), 3u);
}

// The text here is valid in itself, and its faults appear only beside the grid. System 043 holds
// orbits 2 and 4, so bodies 0 and 2 pass while 3 and 17 are reported. For a wrong z digit the
// warning names the z where the system really lies; for an empty cell, such as 68, it says there
// is no system.
TEST(CampaignFile, EntriesTheSectorHasNoPlaceForAreWarnings) {
  SectorGrid grid;
  grid.At(0, 4) = "043G5  1   3";  // a star, orbit 2 and orbit 4
  grid.At(7, 1) = "719M5";
  const char* text = R"([system.043.body.0]
name = "Sun"
[system.043.body.2]
name = "Wet"
[system.043.body.3]
name = "Nothing there"
[system.043.body.17]
name = "Past the record"
[system.044]
name = "No system at 04 z 4"
[system.682]
name = "Nothing at 68"
[system.715]
name = "The system at 71 lies at z 9"
)";
  const CampaignRead read = ParseCampaign(text, "c.toml");
  ASSERT_TRUE(read.Ok());
  const std::vector<std::string> expected = {
      "c.toml:5: system.043.body.3: orbit 3 of system 043 holds nothing",
      "c.toml:7: system.043.body.17: orbit 17 of system 043 holds nothing",
      "c.toml:9: system.044: no system at 044 (the system at 04 lies at z 3)",
      "c.toml:11: system.682: the sector holds no system at 68",
      "c.toml:13: system.715: no system at 715 (the system at 71 lies at z 9)",
  };
  EXPECT_EQ(Texts(CheckAgainstSector(read.campaign, grid, "c.toml")), expected);
}

// Tells apart three failures: a missing path, a path that exists but cannot be read as a file
// (here the folder itself), and a file that is not TOML.
TEST(CampaignFile, ReadsAFileOrSaysWhyItCannot) {
  ScratchFolder folder;
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(folder / "RIM.campaign.toml") << "title = \"Rim\"\n";
  const CampaignRead read = ReadCampaignFile(folder / "RIM.campaign.toml");
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.campaign.title, "Rim");
  EXPECT_EQ(ReadCampaignFile(folder / "none.toml").outcome, ReadOutcome::NotFound);
  EXPECT_EQ(ReadCampaignFile(folder.str()).outcome, ReadOutcome::Unreadable);
  std::ofstream(folder / "bad.toml") << "title = \n";
  const CampaignRead bad = ReadCampaignFile(folder / "bad.toml");
  EXPECT_EQ(bad.outcome, ReadOutcome::BadSyntax);
  EXPECT_EQ(bad.error.file, folder / "bad.toml");
  EXPECT_EQ(bad.error.line, 1);
}

// The example of docs/campaign.md is a campaign of the sample sector without a mistake.
TEST(CampaignFile, TheDocumentedExampleReadsWithoutAWarning) {
  std::ifstream in(std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/../docs/campaign.md");
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t begin = doc.find("```toml\n");
  ASSERT_NE(begin, std::string::npos);
  // The opening fence with its line break is 8 characters long, so begin + 8 is the first
  // character of the example, and the search for the closing fence starts there to avoid finding
  // the opening one again.
  const std::size_t end = doc.find("```", begin + 8);
  const CampaignRead read = ParseCampaign(doc.substr(begin + 8, end - begin - 8), "example");
  ASSERT_TRUE(read.Ok()) << read.error.Text();
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list. The same holds for the check of misplaced entries below.
  EXPECT_TRUE(read.warnings.empty()) << read.warnings.front().Text();
  const std::vector<Diagnostic> misplaced =
      CheckAgainstSector(read.campaign, testing::SampleGrid(), "example");
  EXPECT_TRUE(misplaced.empty()) << misplaced.front().Text();
  EXPECT_EQ(read.campaign.System("103")->players, PlayersSetting::Charted);
  EXPECT_EQ(read.campaign.Moon("043", 1, 0)->name, "Pell");
}

// The extension is replaced whatever its case, or added where there is none; the folder and the
// case of the file's name stay as they are.
TEST(CampaignFile, LiesBesideTheSectorFile) {
  EXPECT_EQ(CampaignPathFor("RIM1.SEC"), "RIM1.campaign.toml");
  EXPECT_EQ(CampaignPathFor("sectors/rim1.sec"), "sectors/rim1.campaign.toml");
  EXPECT_EQ(CampaignPathFor("/a/b/Rim.Sec"), "/a/b/Rim.campaign.toml");
  EXPECT_EQ(CampaignPathFor("sectors/RIM1"), "sectors/RIM1.campaign.toml");
}

// Every cell of the rule: the file's value, the restriction mark without one, unknown for a value
// that cannot be read.
TEST(PlayersKnowledge, TheRuleAsATable) {
  // The mark matters only in the two rows without a setting. A setting that is given wins over it,
  // so a restricted system set to surveyed is shown in full.
  const struct {
    PlayersSetting setting;
    bool restricted;
    Knowledge knows;
  } cases[] = {
      {PlayersSetting::NotGiven, false, Knowledge::Surveyed},
      {PlayersSetting::NotGiven, true, Knowledge::Unknown},
      {PlayersSetting::Surveyed, false, Knowledge::Surveyed},
      {PlayersSetting::Surveyed, true, Knowledge::Surveyed},
      {PlayersSetting::Charted, false, Knowledge::Charted},
      {PlayersSetting::Charted, true, Knowledge::Charted},
      {PlayersSetting::Unknown, false, Knowledge::Unknown},
      {PlayersSetting::Unknown, true, Knowledge::Unknown},
      {PlayersSetting::Unreadable, false, Knowledge::Unknown},
      {PlayersSetting::Unreadable, true, Knowledge::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KnowledgeOf(c.setting, c.restricted), c.knows)
        << static_cast<int>(c.setting) << ' ' << c.restricted;
  }
}

// Four systems cover the outcomes: 043 is charted and 712 unknown by their settings, 228 is
// unknown by its mark, and 334 is surveyed because it has neither a setting nor a mark.
TEST(PlayersKnowledge, ThePlayersCampaignHoldsNoGmTextAndNothingTheyDoNotKnow) {
  SectorGrid grid;
  grid.At(0, 4) = "043G5  1 ";
  grid.At(7, 1) = "712M5";
  // The mark lands at index 39: five characters for the code and the centre, then 34 blanks.
  grid.At(2, 2) = std::string("228K0") + std::string(34, ' ') + "*";  // restricted
  grid.At(3, 3) = "334F5  1 ";
  std::string text = kComplete;  // 043 charted, 712 unknown
  text +=
      "[system.334]\nname = \"Surveyed\"\ngm = \"gm 334\"\n"
      "[system.334.body.2]\nname = \"Wet\"\ngm = \"gm 334.2\"\n"
      "[system.334.body.2.moon.0]\nname = \"Moonlet\"\ngm = \"gm 334.2.0\"\n"
      "[system.228]\nname = \"Restricted\"\n"
      "[system.999]\nname = \"Nowhere\"\n";
  const CampaignRead read = ParseCampaign(text, "c.toml");
  ASSERT_TRUE(read.Ok()) << read.error.Text();
  EXPECT_EQ(PlayersKnowledge(read.campaign, grid, 0, 4), Knowledge::Charted);
  EXPECT_EQ(PlayersKnowledge(read.campaign, grid, 7, 1), Knowledge::Unknown);
  EXPECT_EQ(PlayersKnowledge(read.campaign, grid, 2, 2), Knowledge::Unknown);
  EXPECT_EQ(PlayersKnowledge(read.campaign, grid, 3, 3), Knowledge::Surveyed);
  // An empty cell counts as unknown too, so callers need not test for a system first.
  EXPECT_EQ(PlayersKnowledge(read.campaign, grid, 5, 5), Knowledge::Unknown);

  const Campaign players = ForPlayers(read.campaign, grid);
  EXPECT_EQ(players.title, "The Quiet Reach");
  EXPECT_EQ(players.notes, "A *quiet* corner.\n");
  EXPECT_EQ(players.gm, "");
  // Only 043 and 334 remain. 712 and 228 are unknown to the players, and 999 names a place where
  // the grid has no system.
  ASSERT_EQ(players.systems.size(), 2u);
  // A charted system keeps its name and summary; tags, notes, game master's text and bodies are
  // all removed.
  const SystemEntry& charted = players.systems.at("043");
  EXPECT_EQ(charted.name, "Tavren");
  EXPECT_EQ(charted.summary, "A busy port.");
  EXPECT_TRUE(charted.tags.empty());
  EXPECT_EQ(charted.notes, "");
  EXPECT_EQ(charted.gm, "");
  EXPECT_TRUE(charted.bodies.empty());
  // A surveyed system keeps its bodies and moons, so the game master's text has to be cleared at
  // each of the three levels, not just on the system.
  const SystemEntry& surveyed = players.systems.at("334");
  EXPECT_EQ(surveyed.gm, "");
  EXPECT_EQ(surveyed.bodies.at(2).name, "Wet");
  EXPECT_EQ(surveyed.bodies.at(2).gm, "");
  EXPECT_EQ(surveyed.bodies.at(2).moons.at(0).name, "Moonlet");
  EXPECT_EQ(surveyed.bodies.at(2).moons.at(0).gm, "");
}

}  // namespace
}  // namespace sw::campaign

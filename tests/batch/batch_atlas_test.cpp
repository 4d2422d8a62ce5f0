#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "batch/atlas.h"
#include "batch/render_pages.h"
#include "batch_fixture.h"
#include "hosttools/png_file.h"
#include "platform/format.h"
#include "storage/sector_file_format.h"
#include "view3d/view_files.h"

namespace sw::batch {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::TempFolder;

SectorGrid Grid(const std::vector<std::string>& records) {
  SectorGrid grid;
  for (SystemRecord& record : grid.cells) record = "   ";
  for (const std::string& record : records) grid.At(record[0] - '0', record[1] - '0') = record;
  return grid;
}

std::string Restricted(std::string record) {
  record.resize(kRecordLength - 1, ' ');
  return record + "*";
}

void WriteSector(const std::string& path, const SectorGrid& grid) {
  std::ofstream file(path, std::ios::binary);
  for (const SystemRecord& record : grid.cells) file << record.str() << "\r\n";
}

// The 3-D view's files: the same in every atlas, nothing of the sector in them (three.js holds
// words of its own, "Charlie" among them).
bool IsViewFile(const std::string& name) {
  return name == view3d::kThreeFile || name == view3d::kThreeLicenceFile ||
         name == view3d::kScriptFile || name == view3d::kStyleFile;
}

// Every file of the folder but the view's, its name and its bytes, in one text to search.
std::string Everything(const std::string& dir) {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!IsViewFile(name)) all += name + "\n" + ReadFile(entry.path().string()) + "\n";
  }
  return all;
}

std::vector<std::string> Pairs(const std::vector<Route>& routes) {
  std::vector<std::string> pairs;
  for (const Route& r : routes) {
    pairs.push_back(Digits(r.from) + "-" + Digits(r.to) + " " + FormatFixed(r.lightYears, 3, 1));
  }
  return pairs;
}

// Distances of 1.4 (a diagonal; and one cell along x with one light-year up), exactly 2.0 (two
// cells along x or y), 2.8 and more: the routes are exactly the pairs at or under the range.
TEST(Atlas, RoutesAreThePairsAtMostTheJumpApart) {
  const SectorGrid grid =
      Grid({"000G2", "110K5", "200M5", "330F0", "350A0", "600M2", "701K2", "999G2"});
  EXPECT_EQ(
      Pairs(RoutesWithin(grid, 2.0)),
      (std::vector<std::string>{"00-11 1.4", "00-20 2.0", "11-20 1.4", "33-35 2.0", "60-70 1.4"}));
  EXPECT_EQ(Pairs(RoutesWithin(grid, 1.9)),
            (std::vector<std::string>{"00-11 1.4", "11-20 1.4", "60-70 1.4"}));
  EXPECT_EQ(Pairs(RoutesWithin(grid, 2.9)),
            (std::vector<std::string>{"00-11 1.4", "00-20 2.0", "11-20 1.4", "11-33 2.8",
                                      "33-35 2.0", "60-70 1.4"}));
  EXPECT_TRUE(RoutesWithin(grid, 1.0).empty());  // 60-70 is one cell apart, but at two heights

  // The index lists them and draws a line for each.
  TempFolder folder;
  WriteSector(folder / "ROUTES.SEC", grid);
  const testing::CommandRun run =
      RunCommand({"atlas", folder / "ROUTES.SEC", "--out", folder / "atlas", "--scale", "1",
                  "--date", "2024-05-17"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("8 systems, 5 routes"), std::string::npos) << run.out;
  const std::string index = ReadFile(folder / "atlas/index.html");
  const std::size_t from = index.find("<g class=\"routes\"");
  const std::string lines = index.substr(from, index.find("</g>", from) - from);
  std::size_t count = 0;
  for (std::size_t at = lines.find("<line "); at != std::string::npos;
       at = lines.find("<line ", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 5u);
  EXPECT_NE(index.find("<title>330 - 350: 2.0 light-years</title>"), std::string::npos);
  EXPECT_NE(index.find("<td>600</td><td>701</td><td class=\"n\">1.4</td>"), std::string::npos);
}

// The atlas's pages and pictures are shared out over the --jobs threads: one thread or several
// write the same files, byte for byte, and say the same.
TEST(Atlas, AnyNumberOfThreadsWritesTheSameAtlas) {
  TempFolder folder;
  WriteSector(folder / "ROUTES.SEC", Grid({"000G2", "110K5", "200M5", "330F0", "350A0"}));
  std::map<std::string, std::string> files[2];
  std::string said[2];
  for (const int i : {0, 1}) {
    const std::string dir = folder / (i == 0 ? "one" : "three");
    const testing::CommandRun run =
        RunCommand({"atlas", folder / "ROUTES.SEC", "--out", dir, "--scale", "1", "--date",
                    "2024-05-17", "--jobs", i == 0 ? "1" : "3"});
    ASSERT_EQ(run.code, 0) << run.err;
    said[i] = run.out.substr(0, run.out.find(" to "));
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      files[i][entry.path().filename().string()] = ReadFile(entry.path().string());
    }
  }
  EXPECT_EQ(said[0], "wrote 42 files");
  EXPECT_EQ(said[1], said[0]);
  EXPECT_EQ(files[0].size(), 43u);  // and the list of them
  EXPECT_TRUE(files[1] == files[0]);
  // The 3-D view's files, as the view's own folder and libjs-three have them.
  std::string missing;
  for (const view3d::PageFile& file : view3d::ViewPageFiles(missing)) {
    EXPECT_TRUE(files[0][std::string(file.name)] == file.bytes) << file.name;
  }
  EXPECT_EQ(missing, "");
}

// Every file of the players' edition, bytes and names, is searched for the restricted systems:
// their location codes (not as part of a longer number), their records and their cells. The chart
// is the program's chart of the sector without them.
TEST(Atlas, PlayersEditionHoldsNothingOfTheRestrictedSystems) {
  TempFolder folder;
  const std::vector<std::string> hidden = {Restricted("433G00 3 0 R"), Restricted("358K00 2 M5 S")};
  const SectorGrid grid = Grid({"115K50 0 1 S", "216K54 0 1", hidden[0], hidden[1], "043F02 7"});
  WriteSector(folder / "HIDE.SEC", grid);
  const std::string full = folder / "full", players = folder / "players";
  for (const auto& [dir, extra] : {std::pair{full, ""}, std::pair{players, "--players"}}) {
    std::vector<std::string> args = {"atlas",  folder / "HIDE.SEC", "--out", dir, "--scale", "1",
                                     "--date", "2024-05-17"};
    if (*extra) args.push_back(extra);
    const testing::CommandRun run = RunCommand(args);
    ASSERT_EQ(run.code, 0) << run.err;
  }
  // Over the full edition, the players' edition leaves none of its files behind.
  const testing::CommandRun over =
      RunCommand({"atlas", folder / "HIDE.SEC", "--out", folder / "over", "--scale", "1"});
  ASSERT_EQ(over.code, 0) << over.err;
  const testing::CommandRun again = RunCommand(
      {"atlas", folder / "HIDE.SEC", "--out", folder / "over", "--scale", "1", "--players"});
  ASSERT_EQ(again.code, 0) << again.err;
  const auto names = [](const std::string& dir) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      files.insert(entry.path().filename().string());
    }
    return files;
  };
  EXPECT_EQ(names(folder / "over"), names(players));

  const std::string fullBytes = Everything(full), playersBytes = Everything(players);
  for (const std::string& record : hidden) {
    const std::string location = record.substr(0, 3), xy = record.substr(0, 2);
    const std::regex token("(^|[^0-9.])" + location + "([^0-9.]|$)");
    EXPECT_TRUE(std::regex_search(fullBytes, token)) << location;  // the search finds them
    EXPECT_NE(fullBytes.find("system-" + xy), std::string::npos) << xy;
    EXPECT_FALSE(std::regex_search(playersBytes, token)) << location;
    EXPECT_EQ(playersBytes.find("system-" + xy), std::string::npos) << xy;
    EXPECT_EQ(playersBytes.find(record.substr(3, 8)), std::string::npos) << record;
  }
  EXPECT_NE(playersBytes.find("System 115"), std::string::npos);
  EXPECT_NE(playersBytes.find("216</a> (1.4 ly)"), std::string::npos);

  // The chart: the program's quick scan of the sector with the two systems deleted.
  const std::string chart = ReadFile(players + "/chart.png");
  EXPECT_NE(chart, ReadFile(full + "/chart.png"));
  ASSERT_TRUE(WritePng(folder / "expected.png",
                       ScaleScreen(ChartPage(WithoutRestrictedSystems(grid),
                                             [] {
                                               DateTime when;
                                               when.year = 2024;
                                               when.month = 5;
                                               when.day = 17;
                                               when.weekday = WeekdayOf(2024, 5, 17);
                                               return when;
                                             }()),
                                   1)));
  EXPECT_EQ(chart, ReadFile(folder / "expected.png"));
}

// With a campaign file beside the sector, the players' edition tells what the players know: of the
// unknown system nothing at all, of the charted one its place, centre, name and summary but no
// page, no body and none of its notes; nowhere a game master's text. The full edition has all.
TEST(Atlas, PlayersEditionTellsWhatTheCampaignLetsThemKnow) {
  TempFolder folder;
  WriteSector(folder / "CAMP.SEC", Grid({"115K50 0 1 S", "216K54 0 1", "358K00 2 M5 S"}));
  std::ofstream(folder / "CAMP.campaign.toml") << R"(title = "The Camp"
gm = "GM-SECTOR"
[system.115]
name = "Alpha"
gm = "GM-ALPHA"
[system.115.body.3]
name = "World-Alpha"
gm = "GM-WORLD"
[system.216]
name = "Bravo"
summary = "Summary-Bravo"
notes = "Notes-Bravo"
players = "charted"
[system.216.body.3]
name = "World-Bravo"
[system.358]
name = "Charlie"
tags = ["Tag-Charlie"]
notes = "Notes-Charlie"
players = "unknown"
)";
  const std::string full = folder / "full", players = folder / "players";
  for (const auto& [dir, extra] : {std::pair{full, ""}, std::pair{players, "--players"}}) {
    std::vector<std::string> args = {"atlas",  folder / "CAMP.SEC", "--out", dir,
                                     "--date", "2024-05-17"};
    if (*extra) args.push_back(extra);
    const testing::CommandRun run = RunCommand(args);
    ASSERT_EQ(run.code, 0) << run.err;
  }
  const std::string fullBytes = Everything(full), playersBytes = Everything(players);
  for (const char* text : {"The Camp", "Alpha", "World-Alpha", "Bravo", "Summary-Bravo"}) {
    EXPECT_NE(playersBytes.find(text), std::string::npos) << text;
  }
  for (const char* text : {"GM-", "Charlie", "Tag-Charlie", "Notes-Charlie", "World-Bravo",
                           "Notes-Bravo", "system-35", "system-21"}) {
    EXPECT_NE(fullBytes.find(text), std::string::npos) << text;
    EXPECT_EQ(playersBytes.find(text), std::string::npos) << text;
  }
  EXPECT_FALSE(std::regex_search(playersBytes, std::regex("(^|[^0-9.])358([^0-9.]|$)")));
  EXPECT_NE(ReadFile(players + "/poster.svg").find(">216</tspan> Bravo"), std::string::npos);
  EXPECT_NE(ReadFile(players + "/index.html").find("charted only"), std::string::npos);
  const std::string handbook = ReadFile(full + "/handbook.html");
  for (const char* text : {"GM-SECTOR", "GM-ALPHA", "GM-WORLD", "World-Alpha", "Notes-Bravo"}) {
    EXPECT_NE(handbook.find(text), std::string::npos) << text;
  }
}

// A campaign file that --campaign names, with a marker in every game master's text and in every
// text of the system the players do not know and of the bodies of the one they have only charted:
// the players' edition holds none of them in any byte of any file; the full edition holds them
// all, a name on every page of its system, and the Markdown's table and list with its script
// shown as text.
TEST(Atlas, PlayersEditionOfACampaignHoldsNoGameMastersTextAndNothingUnknown) {
  TempFolder folder;
  WriteSector(folder / "MARK.SEC", Grid({"115K50 0 1 S", "216K54 0 1", "358K00 2 M5 S"}));
  std::filesystem::create_directory(folder / "notes");
  const std::string campaign = folder / "notes/mine.toml";
  std::ofstream(campaign) << R"(title = "Marked"
summary = "The *marked* sector"
notes = """
| Port | Fuel |
|------|------|
| Eastgate | yes |

- first item
- second item

<script>alert("x")</script>
"""
gm = "GM-MARK-SECTOR"
[system.115]
name = "Aldo"
tags = ["seen-tag"]
summary = "Seen & summed"
notes = "Seen-notes"
gm = "GM-MARK-115"
[system.115.body.3]
name = "Aldo-Three"
notes = "Seen-body-notes"
gm = "GM-MARK-BODY"
[system.115.body.3.moon.1]
name = "Aldo-Moon"
gm = "GM-MARK-MOON"
[system.216]
name = "Brin"
summary = "Brin-summary <q>\"&'</q>"
tags = ["UNSEEN-tag-216"]
notes = "UNSEEN-notes-216"
gm = "GM-MARK-216"
players = "charted"
[system.216.body.3]
name = "UNSEEN-body-216"
notes = "UNSEEN-body-notes-216"
gm = "GM-MARK-216-BODY"
[system.216.body.3.moon.0]
name = "UNSEEN-moon-216"
[system.358]
name = "UNSEEN-name-358"
tags = ["UNSEEN-tag-358"]
summary = "UNSEEN-summary-358"
notes = "UNSEEN-notes-358"
gm = "GM-MARK-358"
players = "unknown"
[system.358.body.0]
name = "UNSEEN-centre-358"
notes = "UNSEEN-centre-notes-358"
[system.358.body.2.moon.0]
name = "UNSEEN-moon-358"
)";
  const std::string full = folder / "full", players = folder / "players";
  for (const auto& [dir, extra] : {std::pair{full, ""}, std::pair{players, "--players"}}) {
    std::vector<std::string> args = {
        "atlas",  folder / "MARK.SEC", "--out",      dir,     "--scale", "1",
        "--date", "2024-05-17",        "--campaign", campaign};
    if (*extra) args.push_back(extra);
    const testing::CommandRun run = RunCommand(args);
    ASSERT_EQ(run.code, 0) << run.err;
  }
  const std::string fullBytes = Everything(full), playersBytes = Everything(players);
  for (const char* marker : {"GM-MARK", "UNSEEN-", "K54 0 1", "system-21", "system-35"}) {
    EXPECT_NE(fullBytes.find(marker), std::string::npos) << marker;
    EXPECT_EQ(playersBytes.find(marker), std::string::npos) << marker;
  }
  EXPECT_FALSE(std::regex_search(playersBytes, std::regex("(^|[^0-9.])358([^0-9.]|$)")));
  // The summary's markup characters are text wherever it stands.
  for (const std::string* bytes : {&fullBytes, &playersBytes}) {
    EXPECT_EQ(bytes->find("<q>"), std::string::npos);
    EXPECT_NE(bytes->find("Brin-summary &lt;q&gt;&quot;&amp;&#39;&lt;/q&gt;"), std::string::npos);
  }
  for (const char* seen :
       {"Marked", "Aldo", "Aldo-Three", "Aldo-Moon", "seen-tag", "Seen &amp; summed", "Seen-notes",
        "Seen-body-notes", "Brin", "Brin-summary", "<td>Eastgate</td>", "<li>second item</li>"}) {
    EXPECT_NE(playersBytes.find(seen), std::string::npos) << seen;
  }
  // The game master's edition: each marker in a box of its own, on the index, the system's page
  // and the handbook; every page of a system named.
  const std::string index = ReadFile(full + "/index.html"),
                    page = ReadFile(full + "/system-11.html");
  EXPECT_NE(index.find("<h3>Game master only</h3>\n<p>GM-MARK-SECTOR</p>"), std::string::npos);
  for (const char* marker : {"GM-MARK-115", "GM-MARK-BODY", "GM-MARK-MOON", "Aldo-Moon"}) {
    EXPECT_NE(page.find(marker), std::string::npos) << marker;
  }
  EXPECT_NE(page.find("<title>Marked: system 115 Aldo</title>"), std::string::npos);
  EXPECT_NE(page.find("alt=\"System 115 Aldo, Orbit 3, Aldo-Three\""), std::string::npos);
  EXPECT_NE(ReadFile(full + "/system-21.html").find("<h1>System 216 Brin</h1>"), std::string::npos);
  EXPECT_NE(ReadFile(full + "/system-35.html").find("<h1>System 358 UNSEEN-name-358</h1>"),
            std::string::npos);
  EXPECT_NE(index.find("<th>Tags</th><th>Summary</th>"), std::string::npos);
  EXPECT_NE(index.find("<tr><th>115 Aldo</th>"), std::string::npos) << "the distances";
  // Of scripts the pages hold the 3-D view's alone: its two files and the data the pages share.
  const auto withoutView = [scripts = view3d::ViewScriptsHtml(true)](std::string file) {
    for (std::size_t at; (at = file.find(scripts)) != std::string::npos;)
      file.erase(at, scripts.size());
    return file;
  };
  for (const std::string& file : {index, page, ReadFile(full + "/handbook.html")}) {
    EXPECT_EQ(withoutView(file).find("<script"), std::string::npos);
  }
  EXPECT_NE(index.find("<p>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;</p>"),
            std::string::npos);
  EXPECT_NE(index.find("<th>Port</th>"), std::string::npos);
}

}  // namespace
}  // namespace sw::batch

/*
 * Checks the text that StartingFile writes for a new campaign and the title that DefaultTitle
 * proposes for it. The first test goes full circle: names are generated from the sample sector,
 * written out, parsed again by ParseCampaign and compared with the names they came from. The
 * second builds small sector and description files in a scratch folder.
 */
#include "campaign/starting_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "campaign/campaign_file.h"
#include "campaign/names.h"
#include "campaign/sample_sector.h"
#include "platform/disk.h"
#include "scratch_folder.h"

namespace sw::campaign {
namespace {

using testing::SampleGrid;

// The starting file reads back as the campaign it was made from, without a warning, and fits
// the sector.
TEST(CampaignStartingFile, ReadsBackAsTheNamesItWasMadeFrom) {
  SectorGrid grid = SampleGrid();  // 433 is restricted
  // Marks 043 as well, so that the restricted branch below is met twice.
  grid.At(0, 4).SetAt(kRecordLength, '*');
  const SectorNames names = GenerateNames(grid);
  // Quotes, a backslash, a tab and multi-byte UTF-8 must all survive the quoting in the file and
  // come back unchanged.
  const std::string title = "The \"Reach\" \\ caf\xc3\xa9 \xe2\x96\x91\ttab";
  const std::string text = StartingFile(grid, names, "SAMPLE.SEC", title);
  const CampaignRead read = ParseCampaign(text, "SAMPLE.campaign.toml");
  ASSERT_TRUE(read.Ok()) << read.error.Text() << "\n" << text;
  EXPECT_TRUE(read.warnings.empty()) << read.warnings.front().Text();
  EXPECT_TRUE(CheckAgainstSector(read.campaign, grid, "x").empty());
  EXPECT_EQ(read.campaign.title, title);
  // The loop below walks the generated names only, so a surplus system in the file would be
  // noticed just by this count.
  ASSERT_EQ(read.campaign.systems.size(), names.systems.size());
  for (const auto& [location, name] : names.systems) {
    const SystemEntry& system = read.campaign.systems.at(location);
    EXPECT_EQ(system.name, name);
    // The first two digits of a location are the cell: "433" is At(4, 3).
    const bool restricted = IsRestricted(grid.At(location[0] - '0', location[1] - '0'));
    EXPECT_EQ(system.players, restricted ? PlayersSetting::Unknown : PlayersSetting::Surveyed)
        << location;
    std::map<int, std::string> bodies;
    for (const auto& [slot, body] : system.bodies) bodies[slot] = body.name;
    // No entry in names means that the file must give the system no bodies either.
    const auto named = names.bodies.find(location);
    EXPECT_EQ(bodies, named != names.bodies.end() ? named->second : decltype(bodies){});
  }
  // The comments show where the other things go.
  EXPECT_NE(text.find("[system.XYZ.body.N.moon.M]"), std::string::npos);
  EXPECT_NE(text.find("[system.146.body.4]  # small world, orbit 4\nname = "), std::string::npos)
      << text;
  EXPECT_NE(text.find("# body.0 black hole, body.2 asteroid belt, body.6 dust cloud"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("players = \"unknown\"  # restricted in the sector file"), std::string::npos);
}

TEST(CampaignStartingFile, TheTitleIsTheDescriptionsFirstLineTrimmedElseTheFileName) {
  ScratchFolder folder;
  Disk disk;
  disk.SetCurrentDirectory(folder.str());
  std::ofstream(folder / "RIM.SEC") << "";
  // The description is read as code page 437, where 0x82 is é and 0xE9 is Θ. It is also found
  // although its name differs in case from RIM.SEC.
  std::ofstream(folder / "rim.doc") << "  THE RIM \x82t\xe9  \r\nmore\r\n";
  std::ofstream(folder / "BLANK.SEC") << "";
  // A blank first line leads to the file name; the second line is not tried.
  std::ofstream(folder / "BLANK.DOC") << "   \r\nsecond line\r\n";
  std::ofstream(folder / "NODOC.SEC") << "";
  EXPECT_EQ(DefaultTitle(disk, "RIM.SEC"), "THE RIM \xc3\xa9t\xce\x98");
  EXPECT_EQ(DefaultTitle(disk, folder / "RIM.SEC"), "THE RIM \xc3\xa9t\xce\x98");
  EXPECT_EQ(DefaultTitle(disk, "BLANK.SEC"), "BLANK.SEC");
  EXPECT_EQ(DefaultTitle(disk, folder / "NODOC.SEC"), "NODOC.SEC");
}

}  // namespace
}  // namespace sw::campaign

// A campaign file from the fuzzer, read as the atlas and the reports read one: its warnings, the
// check against a sector, what the players know and may see, its notes as HTML, new names that
// keep clear of its own, and the sections that `campaign --update` would append to it, read
// back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "campaign/campaign_file.h"
#include "campaign/knowledge.h"
#include "campaign/markdown.h"
#include "campaign/names.h"
#include "campaign/starting_file.h"

namespace {

// A small sector: a star with worlds, a restricted system, a black hole, a system without z.
sw::SectorGrid Sector() {
  sw::SectorGrid grid;
  grid.At(0, 4) = "043G5  1 2 0 6 R 9 S                   ";
  grid.At(2, 2) = "228K0 3 5   Q                          *";
  grid.At(7, 1) = "719(   0   S";
  grid.At(9, 9) = "99 M5 7";
  return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sw::SectorGrid grid = Sector();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const sw::campaign::CampaignRead read = sw::campaign::ParseCampaign(text, "fuzz.campaign.toml");
  for (const sw::campaign::Diagnostic& warning : read.warnings) (void)warning.Text();
  if (!read.Ok()) {
    (void)read.error.Text();
    return 0;
  }
  const sw::campaign::Campaign& campaign = read.campaign;
  (void)sw::campaign::CheckAgainstSector(campaign, grid, "fuzz.campaign.toml");
  for (int x = 0; x < sw::kSectorSize; ++x) {
    for (int y = 0; y < sw::kSectorSize; ++y) {
      (void)sw::campaign::PlayersKnowledge(campaign, grid, x, y);
    }
  }
  (void)sw::campaign::ForPlayers(campaign, grid);
  (void)sw::campaign::MarkdownHtml(campaign.notes);
  for (const auto& [location, system] : campaign.systems) {
    (void)sw::campaign::MarkdownHtml(system.notes);
    (void)sw::campaign::MarkdownHtml(system.gm);
  }
  const sw::campaign::SectorNames names = sw::campaign::GenerateNames(grid, campaign);
  const std::string updated = text + "\n" + sw::campaign::SystemSections(grid, names);
  (void)sw::campaign::ParseCampaign(updated, "fuzz.campaign.toml");
  (void)sw::campaign::StartingFile(grid, names, "FUZZ.SEC", campaign.title);
  return 0;
}

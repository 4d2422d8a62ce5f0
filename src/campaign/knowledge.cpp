/*
 * Cuts a campaign and its sector grid down to what the players may see. PlayersKnowledge judges a
 * single cell, and ForPlayers, PlayersGrid and EditionOf all ask it, so that texts, grid and table
 * of known systems agree. They work on copies and leave their arguments as they are. EditionOf
 * bundles the three results, or the uncut grid and campaign for the game master.
 */
#include "campaign/knowledge.h"

#include <utility>

namespace sw::campaign {

namespace {

// An empty cell, as the editor's D leaves it.
constexpr const char* kEmptyCell = "   ";
// A charted system's record: its x, y and z digits and its centre's two characters.
constexpr std::size_t kChartedLength = static_cast<std::size_t>(SlotPosition(0) + 1);

// A surveyed system's entry without its gm texts.
SystemEntry WithoutGmTexts(SystemEntry system) {
  system.gm.clear();
  for (auto& [slot, body] : system.bodies) {
    body.gm.clear();
    for (auto& [index, moon] : body.moons) moon.gm.clear();
  }
  return system;
}

// Built up from an empty entry, so a field added to SystemEntry stays hidden until it is copied
// here. WithoutGmTexts works the other way round: there a new secret field has to be cleared.
SystemEntry ChartedOnly(const SystemEntry& system) {
  SystemEntry charted;
  charted.name = system.name;
  charted.summary = system.summary;
  charted.players = system.players;
  charted.line = system.line;
  return charted;
}

}  // namespace

Knowledge PlayersKnowledge(const Campaign& campaign, const SectorGrid& grid, int x, int y) {
  if (!IsSystemPresent(grid, x, y)) return Knowledge::Unknown;
  const SystemEntry* entry = campaign.System(LocationCode(grid, x, y));
  // An entry filed under another z is not found by the grid's code, so the system counts as
  // NotGiven and its restriction mark decides.
  return KnowledgeOf(entry != nullptr ? entry->players : PlayersSetting::NotGiven,
                     IsRestricted(grid.At(x, y)));
}

Campaign ForPlayers(const Campaign& campaign, const SectorGrid& grid) {
  Campaign players;
  // The campaign's own gm text is left behind simply by not being copied.
  players.title = campaign.title;
  players.summary = campaign.summary;
  players.notes = campaign.notes;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      const std::string location = LocationCode(grid, x, y);
      const SystemEntry* entry = campaign.System(location);
      if (entry == nullptr) continue;
      switch (PlayersKnowledge(campaign, grid, x, y)) {
        case Knowledge::Surveyed:
          players.systems.emplace(location, WithoutGmTexts(*entry));
          break;
        case Knowledge::Charted:
          players.systems.emplace(location, ChartedOnly(*entry));
          break;
        case Knowledge::Unknown:
          break;
      }
    }
  }
  return players;
}

SectorGrid PlayersGrid(const Campaign& campaign, const SectorGrid& grid) {
  SectorGrid players = grid;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (!IsSystemPresent(grid, x, y)) continue;
      SystemRecord& record = players.At(x, y);
      switch (PlayersKnowledge(campaign, grid, x, y)) {
        case Knowledge::Unknown:
          record = SystemRecord(kEmptyCell);
          break;
        case Knowledge::Charted:
          // Drops the orbits and the restriction mark along with everything else after the centre.
          record = SystemRecord(record.str().substr(0, kChartedLength));
          break;
        case Knowledge::Surveyed:
          break;
      }
    }
  }
  return players;
}

Edition EditionOf(const Campaign& campaign, const SectorGrid& grid, bool players) {
  Edition edition;
  edition.players = players;
  edition.grid = players ? PlayersGrid(campaign, grid) : grid;
  edition.campaign = players ? ForPlayers(campaign, grid) : campaign;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      // The same index as in Edition::At; the two must change together.
      Knowledge& known = edition.known[static_cast<std::size_t>(x * kSectorSize + y)];
      if (!IsSystemPresent(grid, x, y)) {
        known = Knowledge::Unknown;
      } else {
        known = players ? PlayersKnowledge(campaign, grid, x, y) : Knowledge::Surveyed;
      }
    }
  }
  return edition;
}

}  // namespace sw::campaign

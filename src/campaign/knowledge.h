// What the players know of each system, and what of the campaign their edition may hold.
#pragma once

#include <array>

#include "campaign/campaign.h"
#include "model/sector.h"

namespace sw::campaign {

enum class Knowledge {
  Unknown,   // left out of everything the players get
  Charted,   // its position, its star, its name and summary; no page, no bodies, no record
  Surveyed,  // everything but the game master's texts
};

// The rule of the players' edition, from a system's `players` value (NotGiven when the file has
// no entry or no value for it) and the restriction mark of its record: the value when it is one
// of the three; without one, surveyed, or unknown for a restricted system; a value that cannot be
// read fails closed, as unknown.
constexpr Knowledge KnowledgeOf(PlayersSetting setting, bool restricted) {
  switch (setting) {
    case PlayersSetting::Surveyed:
      return Knowledge::Surveyed;
    case PlayersSetting::Charted:
      return Knowledge::Charted;
    case PlayersSetting::NotGiven:
      return restricted ? Knowledge::Unknown : Knowledge::Surveyed;
    case PlayersSetting::Unknown:
    case PlayersSetting::Unreadable:
      break;
  }
  return Knowledge::Unknown;
}

// What the players know of the system in cell (x, y); Unknown for a cell without a system.
Knowledge PlayersKnowledge(const Campaign& campaign, const SectorGrid& grid, int x, int y);

// The campaign as the players' edition may hold it: the title, summary and notes; of each charted
// system its name and summary; of each surveyed system all but the gm texts, its bodies and moons
// included; nothing of an unknown system nor of an entry whose system the grid does not hold; no
// gm text anywhere. Every entry keeps its `players` value and its line.
Campaign ForPlayers(const Campaign& campaign, const SectorGrid& grid);

// The grid as the players' edition tells it: every system unknown to them gone (its cell empty, as
// the editor's D leaves it), every charted one cut to its place and its centre (the first five
// characters of its record), the surveyed ones as they are. Without a campaign entry for any of its
// systems, the grid without its restricted systems (as PlayersSector gives it).
SectorGrid PlayersGrid(const Campaign& campaign, const SectorGrid& grid);

// A sector as one edition tells it, for everything an edition writes: for the game master the
// grid and the campaign as they are, every system surveyed; for the players the grid of
// PlayersGrid, the campaign of ForPlayers and what they know of each system.
struct Edition {
  SectorGrid grid;
  Campaign campaign;
  bool players = false;
  std::array<Knowledge, kSectorSize * kSectorSize> known{};  // by cell as the grid holds them

  Knowledge At(int x, int y) const { return known[static_cast<std::size_t>(x * kSectorSize + y)]; }
};
Edition EditionOf(const Campaign& campaign, const SectorGrid& grid, bool players);

}  // namespace sw::campaign

// What the players know of each system, and what of the campaign their edition may hold.
#pragma once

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

}  // namespace sw::campaign

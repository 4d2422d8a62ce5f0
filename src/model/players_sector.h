// What the players are told of a sector: the game master's sector with what they must not know
// left out. Every players' copy (the web page's players' link today) is made by PlayersSector, so
// that further rules (what a campaign says the players have found out) join the one here.
#pragma once

#include <functional>
#include <span>

#include "model/sector.h"

namespace sw {

// A rule: the record as the players may see it, given the game master's record: unchanged,
// changed, or an empty cell ("   ").
using PlayersRule = std::function<SystemRecord(const SystemRecord&)>;

// The rule every players' copy follows: a restricted system ("*" at position 40) is not there at
// all; its cell is empty, as a cell the generator left empty.
SystemRecord LeaveOutRestricted(const SystemRecord& record);

// The sector for the players: every cell through LeaveOutRestricted, then through each further
// rule in order.
SectorGrid PlayersSector(const SectorGrid& grid, std::span<const PlayersRule> moreRules = {});

}  // namespace sw

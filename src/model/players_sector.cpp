/*
 * Works on a copy of the grid, so the game master's sector stays as it was.
 */
#include "model/players_sector.h"

namespace sw {

namespace {

constexpr const char* kEmptyCell = "   ";

}  // namespace

SystemRecord LeaveOutRestricted(const SystemRecord& record) {
  return IsRestricted(record) ? SystemRecord(kEmptyCell) : record;
}

SectorGrid PlayersSector(const SectorGrid& grid, std::span<const PlayersRule> moreRules) {
  SectorGrid players = grid;
  for (SystemRecord& cell : players.cells) {
    cell = LeaveOutRestricted(cell);
    // Each rule gets the result of the one before, so a restricted system reaches moreRules
    // already blank.
    for (const PlayersRule& rule : moreRules) cell = rule(cell);
  }
  return players;
}

}  // namespace sw

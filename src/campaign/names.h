// Names for a new campaign: one for every system of a sector and for every world, ringworld and
// gas giant in its orbits. They are made from the record and the location alone, with a hash of
// their own (never the program's random source), so the same sector file gives the same names on
// every run and every machine.
#pragma once

#include <map>
#include <string>

#include "campaign/campaign.h"
#include "model/sector.h"

namespace sw::campaign {

struct SectorNames {
  std::map<std::string, std::string> systems;                // by location code
  std::map<std::string, std::map<int, std::string>> bodies;  // by location code, then slot
};

// Whether the generator names what a slot holds, by its first character: worlds, ringworlds and
// gas giants (not stars, belts or dust clouds).
bool IsNamedBody(char symbol);

// Names for the systems of the grid that `existing` has no entry for, and for their named bodies,
// in grid order: each of 3 to 12 letters, a capital and small letters, unlike (letter case aside)
// every other name made here and every name that `existing` gives.
SectorNames GenerateNames(const SectorGrid& grid, const Campaign& existing = {});

}  // namespace sw::campaign

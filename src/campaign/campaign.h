// A campaign: what a game master keeps beside a sector file, in NAME.campaign.toml. The sector's
// title, a name, tags and notes for systems, bodies and moons, texts for the game master alone
// (`gm`), and what the players know of each system. A plain value: campaign_file.h reads it from
// the file, knowledge.h says what the players may see of it, names.h makes names for a new one.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/sector.h"

namespace sw::campaign {

// A system's `players` value as the file gives it.
enum class PlayersSetting {
  NotGiven,    // no value: the players know what the record's restriction mark allows
  Unknown,     // "unknown"
  Charted,     // "charted"
  Surveyed,    // "surveyed"
  Unreadable,  // anything else (reported when the file is read)
};

// The texts of a body or a moon. Notes are Markdown the players see; gm is Markdown for the game
// master alone. `line` is the line of the entry's table in the file (0 when it has none).
struct MoonEntry {
  std::string name, notes, gm;
  int line = 0;
};

struct BodyEntry {
  std::string name, notes, gm;
  std::map<int, MoonEntry> moons;  // by the moon's index (its place, 0 to 20)
  int line = 0;
};

struct SystemEntry {
  std::string name;
  std::vector<std::string> tags;
  std::string summary;  // one line
  std::string notes, gm;
  PlayersSetting players = PlayersSetting::NotGiven;
  std::map<int, BodyEntry> bodies;  // by slot: 0 the centre, 1 to 17 the orbits
  int line = 0;
};

struct Campaign {
  std::string title;  // "" when the file gives none
  std::string summary, notes, gm;
  // By the location code as the program shows it: the x, y and z digits, "043".
  std::map<std::string, SystemEntry, std::less<>> systems;

  // The entries of a system, a body and a moon; nullptr when the file has none.
  const SystemEntry* System(std::string_view location) const;
  const BodyEntry* Body(std::string_view location, int slot) const;
  const MoonEntry* Moon(std::string_view location, int slot, int index) const;
  // The system's name, "" when the file gives none.
  std::string_view SystemName(std::string_view location) const;
  // The location code and the name as the pages show a system: "043 Tavren", or "043" alone.
  std::string CodeAndName(std::string_view location) const;
};

// The location code of the system in cell (x, y): its x and y digits and its z.
std::string LocationCode(const SectorGrid& grid, int x, int y);

// A name as names are compared, letter case aside: "Tavren" and "TAVREN" are alike.
std::string FoldedName(std::string_view name);

// The highest moon index a moon entry may have: a body has places 0 to 20 for its moons.
inline constexpr int kHighestMoonIndex = 20;

}  // namespace sw::campaign

// What `stellwright campaign` writes: a new campaign file for a sector, or the sections that an
// existing one lacks. The names come from names.h; comments show the game master what else can
// go where.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "campaign/names.h"
#include "model/sector.h"
#include "platform/disk.h"

namespace sw::campaign {

// The title of a sector without a campaign title: the first line of its description (the .DOC
// beside the sector file, code page 437 read as UTF-8, without blanks at its ends), else the name
// of the sector file. `disk` finds the files as the load menu does.
std::string DefaultTitle(Disk& disk, const std::string& sectorPath);
// The lines of that description, code page 437 read as UTF-8 (none when there is no such file;
// as far as they could be read when a line cannot be).
std::vector<std::string> DescriptionLines(Disk& disk, const std::string& sectorPath);
// DefaultTitle from the description's lines, read once already.
std::string TitleFromDescription(const std::vector<std::string>& lines,
                                 const std::string& sectorPath);

// A new campaign file: comments on what can go where, the title, then for each system in `names`
// a section with its name and its `players` value ("unknown" for a restricted system, else
// "surveyed") and a section with the name of each of its worlds, ringworlds and gas giants.
// `sectorName` is the sector file's name as the comments give it.
std::string StartingFile(const SectorGrid& grid, const SectorNames& names,
                         const std::string& sectorName, const std::string& title);

// The sections of the systems in `names` alone, as StartingFile writes them, to append to a file.
std::string SystemSections(const SectorGrid& grid, const SectorNames& names);

// A TOML string for the text: in double quotes, with what must be escaped escaped.
std::string TomlString(std::string_view text);

}  // namespace sw::campaign

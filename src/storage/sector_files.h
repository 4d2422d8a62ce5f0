// Sector files: saving, loading and listing, and description files.
//
// A sector file (".SEC") holds the 100 records of the grid, one per line ended by CR LF, x outer
// and y inner, each line the record's text unchanged. Beside it the user may keep a description
// (".DOC"), which loading shows.
#pragma once

#include <string_view>

#include "model/bounded_text.h"
#include "model/program_state.h"
#include "model/sector.h"

namespace sw {

using SectorFileName = BoundedText<kSectorNameCapacity>;

// Writes the names of the current directory's files matching the wildcard pattern, each
// right-aligned in a field of 20 characters, then a line end.
void ListFiles(ProgramState& state, std::string_view pattern);

// Lists the sector files and the free space, then asks for a name (the demonstration takes
// "SAMPLE" without asking). Sets textFileName to the name with ".DOC"; gives the name with ".SEC".
SectorFileName AskSectorFileName(ProgramState& state);

// Main menu S: writes the sector in memory to a file named by the user. The earlier file of that
// name is replaced only once the whole new file is on disk.
void SaveSector(ProgramState& state);
// Main menu L: replaces the sector in memory by a file's records, then shows its description.
// A file that cannot be read completely leaves the sector in memory as it was.
void LoadSector(ProgramState& state);
// Puts the grid in memory as L does: the system count follows it, and the pass over the grid
// stands at its end.
void SetSector(ProgramState& state, const SectorGrid& grid);
// The sector file at `path` (of any length) loaded as L loads it, without asking for its name:
// the program's start with a sector (--load). Its description is the same path with .DOC in
// place of a .SEC extension (in any case), or with .DOC added.
void LoadSectorFile(ProgramState& state, std::string_view path);

}  // namespace sw

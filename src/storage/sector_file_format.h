// Reading and writing the 100 records of a sector file, apart from any screen.
#pragma once

#include <string>
#include <string_view>

#include "model/sector.h"
#include "platform/disk.h"

namespace sw {

// Writes the grid to the file `name`, which is replaced only once every record has been written
// and the file closed. Returns the first failure's code; on
// failure the temporary file is removed and an earlier file `name` is left untouched.
int WriteSectorFile(Disk& disk, const SectorGrid& grid, std::string_view name);

// The bytes of the grid's sector file, as WriteSectorFile writes them: every record, each ended
// by CR LF.
std::string SectorFileText(const SectorGrid& grid);

// Reads the file `name` into `grid` (the first 40 characters of each line; lines missing at the
// end of a short file give empty texts; further lines are ignored). Returns the first failure's
// code; `grid` is changed only when the whole file was read.
int ReadSectorFile(Disk& disk, std::string_view name, SectorGrid& grid);

}  // namespace sw

// The batch commands' work, each done by the program's own operations on a BatchMachine:
// generating a sector as the main menu's G does, the brief analysis as the data menu's B shows
// it, and the printed details of systems as the data menu's A and P print them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/sector.h"

namespace sw::batch {

class BatchMachine;

using sw::Cell;

// Main menu G with the random source holding `seed` just before it: the empty chart, the
// placement, the grid pass. Leaves the sector in the machine's memory and returns it.
SectorGrid GenerateSector(BatchMachine& machine, std::uint32_t seed);

// The brief analysis of the sector in memory with its chart, as the screen shows it: one line
// per screen row (code page 437 bytes), trailing blanks and empty rows at the end removed.
std::vector<std::string> AnalysisScreen(BatchMachine& machine);

// The text the printer receives from the data menu for the sector in memory, at the end of `out`
// (whose room is kept from one report to the next): key A (the details of every system, without
// the copy of the analysis screen that A prints first) or, for a cell, key P once the cell is
// chosen; as PrinterText gives it.
void AppendPrintedDetails(BatchMachine& machine, const std::optional<Cell>& cell, std::string& out);

// Turns printer bytes into lines: each line feed ends a line; control bytes are dropped.
std::vector<std::string> PrinterLines(std::string_view bytes);

// The same lines as one UTF-8 text, each line ended by a line feed; characters above 127 are
// those of code page 437.
std::string PrinterText(std::string_view bytes);
void AppendPrinterText(std::string_view bytes, std::string& out);

// The bodies the zoom describes in every system of the grid (sw::BodyCount of each record).
int BodyCount(const SectorGrid& grid);

}  // namespace sw::batch

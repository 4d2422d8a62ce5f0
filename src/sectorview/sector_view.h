// The sector chart, the system strip and the arrow-key map view.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

// The empty oblique chart of the sector with its labels, on the graphics screen.
void DrawSectorChart(ProgramState& state);
// Main menu V: the chart with every system, a cursor moved from cell to cell.
void ViewSector(ProgramState& state);

}  // namespace sw

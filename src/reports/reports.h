// The sector data menu, the brief analysis, the record view, the distance table and the printer
// set-up. The printed system reports (data menu P and A) are in system_reports.h.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

// Main menu D.
void SectorDataMenu(ProgramState& state);
// The statistics of the sector in memory, ending with the small text chart. interactive: wait
// for a key and clear the screen at the end (clear when the analysis is printed).
void BriefAnalysis(ProgramState& state, bool interactive);
// Data menu V: the records as raw text, after a legend.
void ShowSectorRecords(ProgramState& state);
// Data menu D: chooses a reference cell and shows the distance table from it.
void ShowDistances(ProgramState& state);
// The distance in light-years from the cell (x0, y0) at height z0 to the cell (x, y) at height z,
// as the distance table works it out.
double SystemDistance(int x0, int y0, int z0, int x, int y, int z);
// The distance table from the chosen cell (cellX, cellY), then a key wait.
void ShowDistanceTable(ProgramState& state);

}  // namespace sw

// Operations not written yet: each returns at once until its subsystem fills it in.
#include "sectorview/sector_view.h"
#include "sectorview/selection.h"

namespace sw {

void DrawSectorChart(ProgramState&) {}
void ViewSector(ProgramState&) {}
void SelectSystem(ProgramState&, int) {}

}  // namespace sw

// Operations not written yet: each returns at once until its subsystem fills it in.
#include "sectorview/sector_view.h"
#include "sectorview/selection.h"

namespace sw {

void DrawSectorChart(ProgramState&) {}
void ViewSector(ProgramState&) {}
void DrawSystemMarker(ProgramState&) {}
void DrawStripFrame(ProgramState&) {}
void DrawPrimaryStar(ProgramState&) {}
void DrawBinarySymbol(ProgramState&) {}
void DrawBlackHole(ProgramState&) {}
void DrawProtostar(ProgramState&) {}
void DrawCompanionStar(ProgramState&) {}
void DrawPlanetSymbol(ProgramState&) {}
void DrawRingworld(ProgramState&) {}
void DrawDustCloud(ProgramState&) {}
void DrawSystemStrip(ProgramState&) {}
void SelectSystem(ProgramState&, int) {}

}  // namespace sw

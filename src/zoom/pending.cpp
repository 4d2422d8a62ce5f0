// Operations not written yet: each returns at once until its subsystem fills it in.
#include "zoom/zoom.h"
#include "zoom/zoom_printing.h"

namespace sw {

void PlanetariumView(ProgramState&, int) {}
void GrandTour(ProgramState&) {}
void PrintBodyReport(ProgramState&) {}
void MapView(ProgramState&) {}
void PrintMap(ProgramState&) {}

}  // namespace sw

// Operations not written yet: each returns at once until its subsystem fills it in.
#include "zoom/zoom_printing.h"

namespace sw {

void PrintBodyReport(ProgramState&) {}
void MapView(ProgramState&) {}
void PrintMap(ProgramState&) {}

}  // namespace sw

// Operations not written yet: each returns at once until its subsystem fills it in.
#include "pictures/orbit_map.h"

namespace sw {

void DrawOrbitMapCentre(ProgramState&) {}
void DrawOrbitMapBody(ProgramState&) {}

}  // namespace sw

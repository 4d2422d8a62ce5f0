// The planetarium's orbit map: the system's centre and each body on its orbit.
#pragma once

namespace sw {

struct ProgramState;

void DrawOrbitMapCentre(ProgramState& state);
// The body of orbit zoomSlot.
void DrawOrbitMapBody(ProgramState& state);

}  // namespace sw

// The zoom screen, the planetarium view and the grand tour.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

// argument 0: the screen asks for the system itself.
void ZoomSystem(ProgramState& state, int argument);
void PlanetariumView(ProgramState& state, int argument);
void GrandTour(ProgramState& state);

}  // namespace sw

// The zoom screen, the planetarium view and the grand tour.
#pragma once

#include <string_view>

#include "model/modes.h"

namespace sw {

struct ProgramState;

// The zoom screen of a system: chosen through the selection, or the current cell.
void ZoomSystem(ProgramState& state, ZoomEntry entry);
void PlanetariumView(ProgramState& state, ZoomEntry entry);
void GrandTour(ProgramState& state);

}  // namespace sw

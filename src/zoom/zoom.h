// The zoom screen, the planetarium view and the grand tour.
#pragma once

#include <functional>
#include <string_view>

#include "model/modes.h"

namespace sw {

struct ProgramState;

// The zoom screen of a system: chosen through the selection, or the current cell.
void ZoomSystem(ProgramState& state, ZoomEntry entry);
// What a printing zoom (ReportMode Printed) does with each body once it is prepared: by default
// it prints the body's report.
using BodyPrinter = std::function<void(ProgramState&)>;
// The zoom screen with printBody in place of the printed body report, for the batch commands that
// read each body's values around its report.
void ZoomSystem(ProgramState& state, ZoomEntry entry, const BodyPrinter& printBody);
void PlanetariumView(ProgramState& state, ZoomEntry entry);
void GrandTour(ProgramState& state);

}  // namespace sw

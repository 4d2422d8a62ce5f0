// What the zoom screen sends to the printer or opens from a body: the printed body report, the
// surface map view and the printed map.
#pragma once

namespace sw {

struct ProgramState;

// The report of the body in the zoom's current slot, on the printer.
void PrintBodyReport(ProgramState& state);
// The surface map of the world being shown.
void MapView(ProgramState& state);
// The map of the body being shown, on the printer.
void PrintMap(ProgramState& state);

}  // namespace sw

// What the zoom screen sends to the printer from a body: the printed body report.
#pragma once

namespace sw {

struct ProgramState;

// The report of the body in the zoom's current slot, on the printer.
void PrintBodyReport(ProgramState& state);

}  // namespace sw

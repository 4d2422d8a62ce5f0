// The sector generator: placing systems and generating each placed system.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

// Places the systems of a new sector: one draw per cell, about one cell in five occupied.
void PlaceSystems(ProgramState& state);
// Visits every cell: generates the placed systems (mainMode 1) or redraws the stored ones.
void RunGridPass(ProgramState& state);
// Builds a new record for the current cell in workRecord.
void GenerateSystem(ProgramState& state);

}  // namespace sw

// The printed details of systems, from the data menu: one chosen system (key P) or the brief
// analysis followed by every system of the sector (key A). Both expect ReportMode 3, in which
// the zoom screen prints each body's report instead of showing it.
#pragma once

namespace sw {

struct ProgramState;

// Lets the user choose a system and prints its details; nothing follows them.
void PrintOneSystem(ProgramState& state);
// After a confirmation: the analysis copied from the screen, then each system in grid order
// followed by a form feed. A key pressed stops the run after the current cell and stays
// waiting for the data menu.
void PrintAllSystems(ProgramState& state);

}  // namespace sw

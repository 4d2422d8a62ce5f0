// The printed details of systems, from the data menu: one chosen system (key P) or the brief
// analysis followed by every system of the sector (key A). Both expect ReportMode 3, in which
// the zoom screen prints each body's report instead of showing it.
#pragma once

#include "model/sector.h"
#include "zoom/zoom.h"

namespace sw {

struct ProgramState;

// Lets the user choose a system and prints its details; nothing follows them.
void PrintOneSystem(ProgramState& state);
// After a confirmation: the analysis copied from the screen, then each system in grid order
// followed by a form feed. A key pressed stops the run after the current cell and stays
// waiting for the data menu.
void PrintAllSystems(ProgramState& state);

// What P prints once the cell is chosen: the details of its system.
void PrintSystemDetails(ProgramState& state, Cell cell);
// What A prints after its confirmation and the copy of the analysis screen: the chart, then
// each system in grid order followed by a form feed, until a key waits.
void PrintEverySystem(ProgramState& state);
// The chart that A draws before its first system.
void DrawDetailsChart(ProgramState& state);
// One system of A's run, whose cell holds a system: its marker on the chart, then its zoom in
// report mode, which prints each body's report, or hands each body to printBody instead.
void PrintSystemOnChart(ProgramState& state, Cell cell);
void PrintSystemOnChart(ProgramState& state, Cell cell, const BodyPrinter& printBody);

}  // namespace sw

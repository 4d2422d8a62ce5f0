// The sector chart, the system strip and the arrow-key map view.
#pragma once

#include <string_view>

#include "model/sector.h"

namespace sw {

struct ProgramState;
class GenerationDisplay;

// The empty oblique chart of the sector with its labels, on the graphics screen.
void DrawSectorChart(ProgramState& state);
// The marker of the system in cell (cellX, cellY) at height cellZ: stalk and disc.
void DrawSystemMarker(ProgramState& state);
// The marker of every system of the sector, in grid order; leaves the last one current.
void DrawAllMarkers(ProgramState& state);
// Clears and frames the strip, copies the cell's record into workRecord, leaves the strip
// (0, 0)-(319, 32) as the graphics window.
void DrawStripFrame(ProgramState& state);
// Symbols of slot 0.
void DrawPrimaryStar(ProgramState& state);
void DrawBinarySymbol(ProgramState& state);
void DrawBlackHole(ProgramState& state);
void DrawProtostar(ProgramState& state);
// Symbols of an orbit slot at stripX.
void DrawCompanionStar(ProgramState& state);
void DrawPlanetSymbol(ProgramState& state);
void DrawRingworld(ProgramState& state);
void DrawDustCloud(ProgramState& state);  // 50 points, two draws each
// Frames the strip and draws every symbol of the current cell's record.
void DrawSystemStrip(ProgramState& state);
// What a generation shows on the chart and in the strip: the markers and the strip symbols above.
GenerationDisplay& ChartDisplay();
// Visits every cell: generates the placed systems (mainMode 1) or redraws the stored ones.
void RunGridPass(ProgramState& state);
// Main menu V: the chart with every system, a cursor moved from cell to cell.
void ViewSector(ProgramState& state);
// The map view's start, as V shows it: its instructions and their key wait, the chart with every
// system, and the cursor on cell 00.
void StartMapView(ProgramState& state);
// The map view's cursor on the current cell: a system's strip, or an empty cell's blink.
void ShowMapViewCell(ProgramState& state);
// The map view's cursor moved from the current cell to `target` as the arrow keys take it there
// one cell at a time (across to the target's x, then up or down to its y), each cell on the way
// shown.
void MoveMapViewTo(ProgramState& state, Cell target);

}  // namespace sw

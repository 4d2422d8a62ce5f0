// The console conventions every screen is built from: the colour rule, key input with its beep
// and demonstration pause, the three status lines, the graphics screen, the digit glyphs and the
// standard warning and text file screens.
#pragma once

#include <string_view>

#include "model/modes.h"

namespace sw {

struct ProgramState;

// Text colour c (0..255, 128 + c blinking) in the colour palette; white in every other palette.
void SetTextColour(ProgramState& state, int colour);
// Waits for a key and leaves it, upper-cased, in lastKey; pauses 1.5 s instead while a
// demonstration runs.
void GetKey(ProgramState& state);
// Clears the text screen (back to text mode after graphics) and writes the three status lines.
void ShowScreenHeader(ProgramState& state);
void WriteClockLine(ProgramState& state);
void EnterGraphicsScreen(ProgramState& state);
// The digit's 3 x 5 glyph into the box (x, y)-(x + 5, y + 5); 0 bits leave pixels as they are.
void DrawDigitGlyph(ProgramState& state, int x, int y, int digit, int colour);
// "N/A" at (column, row) in the current colour.
void MarkUnavailable(ProgramState& state, int column, int row);
void ShowNoSectorWarning(ProgramState& state);
// The warning screen of a file that could not be read or written (a text file: textFileName).
void ShowFileWarning(ProgramState& state, FileWarning kind);
// The same for the text file `textFile`, a path of any length.
void ShowFileWarning(ProgramState& state, FileWarning kind, std::string_view textFile);
// Writes the text file textFileName; IoOk tells whether it opened.
void ShowTextFile(ProgramState& state);
// Writes the text file `name`, a path of any length (the description of a sector loaded by its
// path at start); IoOk tells whether it opened.
void ShowTextFile(ProgramState& state, std::string_view name);

}  // namespace sw

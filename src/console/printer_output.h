// Everything the program sends to the printer passes through these: a text with or without a
// line end, the copy of the text screen, the page length set-up and the four kinds of map.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

// Sends the text (its first 255 characters) and, when lineEnd is set, CR LF; IoOk tells
// whether the write succeeded. A failure never stops the program.
void PrintText(ProgramState& state, bool lineEnd, std::string_view text);
// The print-screen service: the current text screen goes to the printer.
void PrintScreen(ProgramState& state);

// The printer set-up of the page length (asked for at start-up and in the options menu).
void PrinterSetUp(ProgramState& state);
// The map window of the zoom screen on the printer, in the kind of map the options chose.
void PrintMap(ProgramState& state);

// The map window of the zoom screen that PrintMap prints: 220 x 100 pixels.
inline constexpr int kMapLeft = 100, kMapTop = 34, kMapRight = 319, kMapBottom = 133;
inline constexpr int kMapWidth = 220, kMapHeight = 100;

}  // namespace sw

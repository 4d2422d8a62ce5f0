// The steps the zoom screen runs for each occupied slot of a record, one by one.
#pragma once

#include <functional>

namespace sw {

struct ProgramState;
struct ZoomState;

// The running seed sums of a new zoom, from the cell and the record's z.
void StartSeedSums(ProgramState& state);
// The figures every zoom starts from (Earth's gravity, Sol's luminosity) and its seed sums.
void StartZoomFigures(ProgramState& state);
// Calls showSlot for every occupied slot of workRecord in order, with zoomSlot and slotSymbol
// set (a slot beyond the end of a short record holds nothing, like a space). Stops early when
// showSlot returns false; returns whether every slot was shown.
bool ForEachOccupiedSlot(ProgramState& state, const std::function<bool()>& showSlot);
// Counts the body, sets slotDigit and stripX, adds the slot to the sums and seeds the random
// source; slotSymbol and zoomSlot hold the slot.
void SeedSlot(ProgramState& state);
// Distance, temperature, eccentricity and year of orbit zoomSlot; a ringworld's spin.
void OrbitStep(ProgramState& state);
// Clears the body's survey values and runs the picture of slotSymbol, which rolls them.
void RollBody(ProgramState& state);
// gravityText, temperatureText and pressureText from the body's values.
void FormatBodyTexts(ProgramState& state);
// The pressure's text alone, as FormatBodyTexts writes it.
void FormatPressureText(ZoomState& z);

// The whole step of one body, as every zoom runs it before it shows, draws or prints the body:
// the strip, the seed, the orbit figures, the picture with its survey values and the texts of the
// slot zoomSlot (slotSymbol), with what is cleared and framed as the mode asks.
void PrepareBody(ProgramState& state);

}  // namespace sw

// The steps the zoom screen runs for each occupied slot of a record, one by one.
#pragma once

namespace sw {

struct ProgramState;

// The running seed sums of a new zoom, from the cell and the record's z.
void StartSeedSums(ProgramState& state);
// Counts the body, sets slotDigit and stripX, adds the slot to the sums and seeds the random
// source; slotSymbol and zoomSlot hold the slot.
void SeedSlot(ProgramState& state);
// Distance, temperature, eccentricity and year of orbit zoomSlot; a ringworld's spin.
void OrbitStep(ProgramState& state);
// Clears the body's survey values and runs the picture of slotSymbol, which rolls them.
void RollBody(ProgramState& state);
// gravityText, temperatureText and pressureText from the body's values.
void FormatBodyTexts(ProgramState& state);

}  // namespace sw

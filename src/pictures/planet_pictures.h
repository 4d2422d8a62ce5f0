// The pictures of planets: worlds with an atmosphere, small worlds and gas giants. Each rolls the
// body's survey values first and then, on the interactive zoom screen only, draws it.
#pragma once

namespace sw {

struct ProgramState;

// d 1: oxygen world; 2: world with a poison atmosphere.
void WorldPicture(ProgramState& state, int d);
// The small worlds "3" to "5" (slotSymbol).
void SmallWorldPicture(ProgramState& state);
// d 6 to 9; rings when d > 7.
void GasGiantPicture(ProgramState& state, int d);

void DrawLatitudeOverlay(ProgramState& state);
void DrawTiltPanel(ProgramState& state);
void DrawMoonsPanel(ProgramState& state);
void DrawPolarCaps(ProgramState& state);

}  // namespace sw

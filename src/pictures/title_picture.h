// The animated title of the program, drawn at start-up and when the palette changes.
#pragma once

namespace sw {

struct ProgramState;

// The animated title on the graphics screen the caller has just entered; returns early, without
// reading it, when a key is pressed.
void AnimateTitle(ProgramState& state);
// The radius of the title's two moving rings at step i: i / 20 rounded, halves to even.
int TitleRingRadius(int step);

}  // namespace sw

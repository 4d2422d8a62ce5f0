// Operations of other parts of the program that the options, tutorial and title screens call.
// They are written with their own subsystems; declared here until their headers declare them.
#pragma once

namespace sw {

struct ProgramState;

// System pictures: scatters marks over the graphics window's columns 0..lastColumn and rows
// 0..100, in `colour` over pixels of colour `target` with odds 1 in `odds` (colour 5 smudges
// every colour above the target). Draws from the random source.
void Speckle(ProgramState& state, int colour, int target, int odds, int lastColumn);

// Sector data: the brief analysis of the sector in memory; `interactive` waits for a key at its
// end (a pause in a demonstration).
void BriefAnalysis(ProgramState& state, bool interactive);

}  // namespace sw

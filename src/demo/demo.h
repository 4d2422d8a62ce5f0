// The program's presentations: the title screen, the tutorial and the rolling demonstration.
#pragma once

namespace sw {

struct ProgramState;

// The tutorial (main menu T): the six tutorial files with demonstrations between them. Leaves the
// record of cell (2, 4) as it was.
void RunTutorial(ProgramState& state);

// The animated title, a key wait and then the text file TITLES.TXT.
void ShowTitleScreen(ProgramState& state);
// Main menu R: title, tutorial, sample sector, analysis, grid pass and grand tour, over and over
// until a key is pressed.
void RollingDemonstration(ProgramState& state);

}  // namespace sw

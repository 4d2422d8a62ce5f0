// Security, options, help, tutorial, title screen and the rolling demonstration.
#pragma once

namespace sw {

struct ProgramState;

// The special options menu (main menu O): beep, tone, palette, map printer type, printer set-up,
// directories and the security menu.
void OptionsMenu(ProgramState& state);

// Asks for the code word (or a new one at level 0) and then for the new security level.
void SecurityMenu(ProgramState& state);
// Reads a code word into enteredCode, upper-cased and kept to 20 characters, echoing "*" for
// every key including the closing Enter.
void ReadCodeWord(ProgramState& state);

// The tutorial (main menu T): the six tutorial files with demonstrations between them. Leaves the
// record of cell (2, 4) as it was.
void RunTutorial(ProgramState& state);

// The animated title on the graphics screen the caller has just entered; returns early, without
// reading it, when a key is pressed.
void AnimateTitle(ProgramState& state);
// The radius of the title's two moving rings at step i: i / 20 rounded, halves to even.
int TitleRingRadius(int step);
// The animated title, a key wait and then the text file TITLES.TXT.
void ShowTitleScreen(ProgramState& state);
// Main menu R: title, tutorial, sample sector, analysis, grid pass and grand tour, over and over
// until a key is pressed.
void RollingDemonstration(ProgramState& state);

}  // namespace sw

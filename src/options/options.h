// Security and the options menu.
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

}  // namespace sw

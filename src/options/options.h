// Security, options, help, tutorial, title screen and the rolling demonstration.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

void OptionsMenu(ProgramState& state);
// Reads a code word (no echo) into enteredCode.
void ReadCodeWord(ProgramState& state);
// The help viewer: the section titled `title`; `keys` lists the keys it explains.
void ShowHelp(ProgramState& state, std::string_view title, std::string_view keys);
void RunTutorial(ProgramState& state);
void RollingDemonstration(ProgramState& state);
void ShowTitleScreen(ProgramState& state);

}  // namespace sw

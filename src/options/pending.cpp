// Operations not written yet: each returns at once until its subsystem fills it in.
#include "options/options.h"

namespace sw {

void OptionsMenu(ProgramState&) {}
void ReadCodeWord(ProgramState&) {}
void ShowHelp(ProgramState&, std::string_view, std::string_view) {}
void RunTutorial(ProgramState&) {}
void RollingDemonstration(ProgramState&) {}
void ShowTitleScreen(ProgramState&) {}

}  // namespace sw

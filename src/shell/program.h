// The program's entry point: everything from the start-up questions to the last menu choice.
#pragma once

#include <functional>

namespace sw {

class Pc;
struct ProgramState;

// What the command-line switches P and T ask of the start-up.
struct StartUpFlags {
  bool skipPrinterSetup = false;
  bool skipTitle = false;
};

// What a front-end adds to a run of the program.
struct ProgramHooks {
  // Called once the defaults and the switches are set, before the first screen is written: the
  // web page puts a shared sector in memory there (and a players' security level), and keeps the
  // state for its buttons until the run ends.
  std::function<void(ProgramState&)> started;
};

// Applies the switches in pc.args, first to last; unknown arguments are ignored.
StartUpFlags ApplySwitches(ProgramState& state);
// Defaults, switches, disclaimer, display and printer questions, graphics screen, title screen
// and the clock seed. False when the user chose to leave at the graphics question.
bool StartUp(ProgramState& state, const ProgramHooks& hooks = {});
// The main menu, until a confirmed quit.
void MainLoop(ProgramState& state);

// Runs the program on the given PC until the user quits; returns the exit code. With a
// pc.startSectorFile, that sector is loaded after the start-up, as L loads it.
int RunProgram(Pc& pc);
// The same with a front-end's hooks.
int RunProgramWith(Pc& pc, const ProgramHooks& hooks);

}  // namespace sw

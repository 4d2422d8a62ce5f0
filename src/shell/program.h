// The program's entry point: everything from the start-up questions to the last menu choice.
#pragma once

namespace sw {

class Pc;
struct ProgramState;

// What the command-line switches P and T ask of the start-up.
struct StartUpFlags {
  bool skipPrinterSetup = false;
  bool skipTitle = false;
};

// Applies the switches in pc.args, first to last; unknown arguments are ignored.
StartUpFlags ApplySwitches(ProgramState& state);
// Defaults, switches, disclaimer, display and printer questions, graphics screen, title screen
// and the clock seed. False when the user chose to leave at the graphics question.
bool StartUp(ProgramState& state);
// The main menu, until a confirmed quit.
void MainLoop(ProgramState& state);

// Runs the program on the given PC until the user quits; returns the exit code. With a
// pc.startSectorFile, that sector is loaded after the start-up, as L loads it.
int RunProgram(Pc& pc);

}  // namespace sw

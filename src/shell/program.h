// The program's entry point: everything from the start-up questions to the last menu choice.
#pragma once

namespace sw {

class Pc;

// Runs the program on the given PC until the user quits; returns the exit code.
int RunProgram(Pc& pc);

}  // namespace sw

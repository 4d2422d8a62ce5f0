// What every front-end does around the program: sets up the PC from the command line's settings
// and runs the program on it until it returns or a host ends the run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace sw {

class Pc;

struct PcSettings {
  std::vector<std::string> programArgs;
  std::optional<DateTime> clockStart;        // a virtual clock starting then; none: the real clock
  std::string printerPath;                   // empty: the printer's default (LPT1.PRN)
  std::vector<std::string> dataDirectories;  // empty: none, the shipped files are not found
};

void ConfigurePc(Pc& pc, const PcSettings& settings);

// Runs the program on pc: its own exit code, or the code a host's ProgramEnd carries. Any other
// exception gives 1 and its message in `failure`. The printer is flushed either way.
int RunProgramOn(Pc& pc, const std::function<int(Pc&)>& program, std::string& failure);

// What the front-ends tell the user, once per run, when printer output could not be written
// ("printer output could not be written: cannot open out/LPT1.PRN (no such folder)"); "" when
// every printer write went through. The program itself only sees IoOk.
std::string PrinterNotice(const Pc& pc);

}  // namespace sw

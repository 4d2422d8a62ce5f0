/*
 * Prepares a Pc from its settings and runs a program on it, turning each way the program may end,
 * by return, ProgramEnd or a standard exception, into an exit code.
 */
#include "app/program_run.h"

#include <exception>

#include "platform/host.h"
#include "platform/pc.h"

namespace sw {

void ConfigurePc(Pc& pc, const PcSettings& settings) {
  pc.args = settings.programArgs;
  if (settings.clockStart) {
    pc.clock.UseVirtual(*settings.clockStart);
  } else {
    pc.clock.UseReal();
  }
  if (!settings.printerPath.empty()) pc.printer.SetOutputPath(settings.printerPath);
  pc.disk.SetDataDirectories(settings.dataDirectories);
}

int RunProgramOn(Pc& pc, const std::function<int(Pc&)>& program, std::string& failure) {
  int code = 0;
  try {
    code = program(pc);
  } catch (const ProgramEnd& end) {
    code = end.exitCode;
  } catch (const std::exception& e) {
    // The text goes back through failure, which RunHeadless takes as the sign of an error,
    // whatever the code.
    failure = e.what();
    code = 1;
  }
  // Comes after the catch blocks, so output printed before an early end is flushed too;
  // PrinterNotice is asked after this.
  pc.printer.Flush();
  return code;
}

std::string PrinterNotice(const Pc& pc) {
  const std::string& failure = pc.printer.FirstFailure();
  return failure.empty() ? std::string() : "printer output could not be written: " + failure;
}

}  // namespace sw

// The command line of the stellwright executable: options of the form --name choose and set up a
// front-end (headless, window, terminal); every other argument is one of the program's own
// switches and is passed on unchanged, in order.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace sw {

class Pc;

enum class FrontEndKind { Automatic, Headless, Window, Terminal };

struct CommandLine {
  FrontEndKind frontEnd = FrontEndKind::Automatic;
  // Headless only.
  std::optional<std::string> keys;         // --keys TEXT
  std::optional<std::string> scriptFile;   // --script FILE
  std::string screensDirectory;            // --screens DIR
  std::optional<std::int64_t> maxSeconds;  // --max-seconds N
  // Every front-end.
  std::optional<DateTime> clockStart;  // --clock: a virtual clock starting then
  std::string printerPath;             // --printer FILE
  bool verbose = false;                // --verbose: tell what the front-end did without
  std::string loadFile;                // --load FILE: the sector the program starts with
  std::vector<std::string> programArgs;
};

struct CommandLineParse {
  bool run = false;  // false: stop with exitCode (help, version or a usage error)
  int exitCode = 0;
  CommandLine line;
};

// Help and version go to out, usage errors to err.
CommandLineParse ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err);

// Whether this build has the front-end.
bool FrontEndBuilt(FrontEndKind kind);
// The front-end a command line runs: the one it names, or (Automatic) the best one available.
FrontEndKind ChooseFrontEnd(const CommandLine& line);
// The ways to run without a window, for the messages of a window that cannot open: a line.
std::string WithoutWindowAdvice();

// The whole front-end: parses args (without the program name), runs the program, returns the
// exit code (0 normal or the program's own, 1 failure, 2 bad usage or script, 3 time limit).
int FrontEndMain(const std::vector<std::string>& args, const std::function<int(Pc&)>& program,
                 std::ostream& out, std::ostream& err);

}  // namespace sw

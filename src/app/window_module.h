// The window front-end lives in a module of its own, stellwright-window.so, which links SDL2 and
// is opened at run time only when the window is chosen: the batch commands, headless and terminal
// runs never load SDL2 and the many libraries under it (their loading was most of the start-up
// time of a short run).
//
// The module holds only the window's own code (app/window). Everything else it uses (the PC, the
// program run, the command line) is resolved from the executable, which exports its symbols for
// that and keeps every object of the floors the module calls into. Its one entry point takes
// a WindowModuleCall.
//
// The executable looks for the module next to itself (the build tree) and then in
// ../LIBDIR/stellwright/ from its own folder (the installed layout, LIBDIR as configured, for
// example lib/x86_64-linux-gnu); a module is taken only when it is of the same program version.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sw {

class Pc;
struct CommandLine;

inline constexpr const char* kWindowModuleName = "stellwright-window.so";

// What the executable hands to the module's entry point.
struct WindowModuleCall {
  const CommandLine* line = nullptr;
  const std::function<int(Pc&)>* program = nullptr;
  std::ostream* err = nullptr;
};

using WindowModuleEntry = int (*)(const WindowModuleCall*);

// The places the module is looked for, in order, as absolute paths (empty when the executable's
// own path is unknown).
std::vector<std::string> WindowModuleCandidates();

// Opens the module (it stays loaded until the program ends) and returns its entry point; on
// failure nullptr, with `failure` saying what went wrong (a sentence without the program's name).
WindowModuleEntry LoadWindowModule(std::string& failure);

}  // namespace sw

// Defined by the module: runs the program in a window and returns the exit code, and the program
// version the module was built for (the executable refuses a module of another version).
extern "C" int stellwright_window_main(const sw::WindowModuleCall* call);
extern "C" const char* stellwright_window_version();

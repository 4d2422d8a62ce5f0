/*
 * Turns the command-line arguments into a choice of window, terminal or headless run, then starts
 * the program on that front-end. FrontEndMain drives it: parsing fills a CommandLine or ends with
 * an exit code, the choice is settled from the options, the environment and what was built in, and
 * the program is wrapped so that its PC receives the --load file. An automatic choice may fall
 * back from the window to the terminal or headless, while a front-end asked for by name is run or
 * refused with a message. The reason for having no window is carried along so that a headless run
 * can report it.
 */
#include "app/front_end.h"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/headless_host.h"
#include "app/key_script.h"
#include "hosttools/data_directories.h"
#include "hosttools/option_values.h"
#include "platform/pc.h"
#ifdef STELLWRIGHT_HAVE_TERMINAL
#include "app/terminal/terminal_host.h"
#endif
#ifdef STELLWRIGHT_HAVE_WINDOW
#include "app/window_module.h"
#endif

#ifndef STELLWRIGHT_VERSION
// A build may define its own value, but it must be a string literal: it is joined to the
// neighbouring literals in the help title and the version text.
#define STELLWRIGHT_VERSION "1.22"
#endif

namespace sw {
namespace {

// A raw string, so help shows its line breaks, quotes and braces just as they stand here. Nothing
// ties it to the parsers, so a change in switches, key names or exit codes has to be repeated here
// by hand.
constexpr const char* kFooter = R"(Program switches (any case, each a whole argument):
  S   no key beep          C   colour display       M1  monochrome display 1
  M2  monochrome display 2 P   no printer set-up    T   no title screen

Key scripts (--keys, --script): printable characters are typed as they are; named keys in
braces: {Enter} {Esc} {Tab} {Backspace} {Space} {Up} {Down} {Left} {Right} {Home} {End}
{PgUp} {PgDn} {Ins} {Del} {F1}..{F10}; {{ types '{'. {Shot NAME} writes DIR/NAME.png and
DIR/NAME.txt once the keys before it are read; {Wait MS} lets MS milliseconds of virtual time
pass before the keys after it. Line breaks are ignored. A headless run ends when the program
waits for a key after the last one, writing DIR/final.png and DIR/final.txt.
Use --keys=TEXT when the text begins with '-'.

Exit codes: 0 normal, 1 failure, 2 bad usage or key script, 3 time limit passed.

Batch commands (generate, report, render, atlas, analyse, campaign) as a first argument: see
'stellwright help'. A first argument of three or more letters that is no command is refused.)";

// A variable that is set but empty counts as not set, so DISPLAY="" does not name a display.
bool Has(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Whether the environment names a display for the window: an X display or a Wayland socket.
bool DisplayNamed() {
  return Has("DISPLAY") || Has("WAYLAND_DISPLAY");
}

// Reads the file; on failure gives what is wrong with it in problem.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& problem) {
  // The error_code form reports trouble through its result instead of throwing. Only a missing
  // file and a folder are told apart here; any other trouble, such as a folder that may not be
  // entered, falls through to the open below and gets its message from errno.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    problem = "no such file";
    return false;
  }
  // Opening a folder for reading can succeed on Linux and fail only at the first read, which would
  // give the vaguer "read error".
  if (status.type() == std::filesystem::file_type::directory) {
    problem = "it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = std::strerror(errno);
    return false;
  }
  // The iterators read from the stream's buffer directly, so an exception thrown there is not
  // turned into the stream's bad state as a normal read would do. The handler sets that state
  // itself, and the test below then covers both cases. After a failure text may be left
  // incomplete.
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    in.setstate(std::ios::badbit);
  }
  if (in.bad()) problem = "read error";
  return !in.bad();
}

// Automatic would also come out as "headless" through the default branch.
const char* FrontEndName(FrontEndKind kind) {
  switch (kind) {
    case FrontEndKind::Window:
      return "window";
    case FrontEndKind::Terminal:
      return "terminal";
    default:
      return "headless";
  }
}

// whyNoWindow: when the headless front-end was chosen automatically, why it is not the window.
int RunHeadlessFrontEnd(const CommandLine& line, const std::string& whyNoWindow,
                        const std::function<int(Pc&)>& program, std::ostream& err) {
  // Stays empty when neither a script file nor keys were given; the empty text is still parsed and
  // run as a script. The parser refuses --script together with --keys, so the order of the
  // branches hides nothing from the user.
  std::string scriptText;
  if (line.scriptFile) {
    std::string problem;
    if (!ReadWholeFile(*line.scriptFile, scriptText, problem)) {
      err << "stellwright: --script: cannot read the key script " << *line.scriptFile << ": "
          << problem << '\n';
      return kExitUsage;
    }
  } else if (line.keys) {
    scriptText = *line.keys;
  } else if (!whyNoWindow.empty()) {
    err << "stellwright: " << whyNoWindow
        << "; running headless without keys. Type a key script with --headless --keys KEYS"
           " --screens DIR"
        << (FrontEndBuilt(FrontEndKind::Terminal) ? ", or run it in a terminal with --terminal"
                                                  : "")
        << " (see --help)\n";
  }
  // The whole script is checked before anything starts, so a mistake near its end is reported
  // without running the keys before it.
  const KeyScriptParse parse = ParseKeyScript(scriptText);
  if (!parse.ok) {
    err << "stellwright: bad key script"
        << (line.scriptFile ? " " + *line.scriptFile : std::string()) << " at "
        << DescribeScriptPosition(scriptText, parse.error.offset) << ": " << parse.error.message
        << '\n';
    return kExitUsage;
  }
  HeadlessOptions options;
  options.script = parse.script;
  // Copied only when given, as is maxSeconds below, so that otherwise the defaults of
  // HeadlessOptions stand.
  if (line.clockStart) options.clockStart = *line.clockStart;
  options.screensDirectory = line.screensDirectory;
  options.printerPath = line.printerPath;
  if (line.maxSeconds) options.maxSeconds = *line.maxSeconds;
  options.programArgs = line.programArgs;
  options.dataDirectories = DefaultDataDirectories();
  return RunHeadless(options, program, err);
}

}  // namespace

CommandLineParse ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
  // Each early return below leaves run untouched and sets exitCode instead; run becomes true only
  // on the last step, once everything has been accepted.
  CommandLineParse result;
  CommandLine& line = result.line;

  CLI::App app{
      "Stellwright " STELLWRIGHT_VERSION
      " - a generator of star sectors for science-fiction role-playing games\n\n"
      "stellwright [--headless [--keys TEXT | --script FILE] [--screens DIR] [--max-seconds N]]\n"
      "            [--window | --terminal] [--clock WHEN] [--printer FILE] [--verbose]\n"
      "            [--load FILE.SEC] [SWITCHES...]\n",
      "stellwright"};
  app.set_help_flag("-h,--help", "Show this help and stop");
  app.set_version_flag("--version", "Stellwright " STELLWRIGHT_VERSION);
  // Arguments that CLI11 does not know are collected instead of refused, because the program's own
  // switches, such as S or M1, arrive that way. They are sorted out after parsing.
  app.allow_extras();
  app.footer(kFooter);
  // CLI11 keeps references to these variables and to the fields of line, and writes to them during
  // parse, so they must live as long as app is parsing.
  bool headless = false, window = false, terminal = false;
  std::string keys, scriptFile, clockText;
  std::int64_t maxSeconds = 0;
  CLI::Option* headlessOpt =
      app.add_flag("--headless", headless, "Run without a display, typing a key script");
  CLI::Option* windowOpt = app.add_flag("--window", window, "Run in a window");
  CLI::Option* terminalOpt = app.add_flag("--terminal", terminal, "Run in the terminal");
  // With the next line this makes the three front-end flags exclude one another in pairs, so at
  // most one of them is true after parsing.
  headlessOpt->excludes(windowOpt)->excludes(terminalOpt);
  windowOpt->excludes(terminalOpt);
  CLI::Option* keysOpt =
      app.add_option("--keys", keys, "The key script to type (headless)")->type_name("TEXT");
  CLI::Option* scriptOpt =
      app.add_option("--script", scriptFile, "Read the key script from a file (headless)")
          ->type_name("FILE");
  keysOpt->excludes(scriptOpt);
  CLI::Option* screensOpt =
      app.add_option("--screens", line.screensDirectory,
                     "Write screenshots (PNG and text) into this folder (headless)")
          ->type_name("DIR");
  CLI::Option* maxOpt =
      app.add_option("--max-seconds", maxSeconds,
                     "Stop with exit code 3 once this much virtual time has passed "
                     "(headless; default 3600)")
          ->type_name("N")
          ->check(WholeNumber(0, 1'000'000'000));
  CLI::Option* clockOpt =
      app.add_option("--clock", clockText,
                     "Start the virtual clock at this moment (default 1989-04-03T09:05:00.00)")
          ->type_name("YYYY-MM-DDTHH:MM:SS[.hh]");
  app.add_option("--printer", line.printerPath,
                 "Append the printer's output to this file (default LPT1.PRN)")
      ->type_name("FILE");
  app.add_option("--load", line.loadFile,
                 "Start with this sector file loaded, as the main menu's L loads it")
      ->type_name("FILE.SEC");
  app.add_flag("--verbose", line.verbose,
               "Tell on standard error what the front-end did without (the window: no sound)");

  // CLI11's parse of a vector takes the arguments from its back, so they must be handed over in
  // reverse.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Help and version also arrive as exceptions, with exit code 0; app.exit prints their text to
    // out. Real mistakes get the program's own message and exit code.
    if (e.get_exit_code() == 0) {
      result.exitCode = app.exit(e, out, err);
      return result;
    }
    err << "stellwright: " << e.what() << "\nRun 'stellwright --help' for usage.\n";
    result.exitCode = kExitUsage;
    return result;
  }

  // Everything else belongs to the program; after "--" even arguments that look like options.
  bool afterMark = false;
  // Only the first "--" is dropped. For example, "S -- --x" passes S and --x to the program, while
  // "S --x" is refused as an unknown option. An unknown argument with a single dash is passed on.
  for (const std::string& arg : app.remaining()) {
    if (!afterMark && arg == "--") {
      afterMark = true;
    } else if (!afterMark && arg.rfind("--", 0) == 0) {
      err << "stellwright: unknown option " << arg << "\nRun 'stellwright --help' for usage.\n";
      result.exitCode = kExitUsage;
      return result;
    } else {
      line.programArgs.push_back(arg);
    }
  }

  if (headless) line.frontEnd = FrontEndKind::Headless;
  if (window) line.frontEnd = FrontEndKind::Window;
  if (terminal) line.frontEnd = FrontEndKind::Terminal;
  // The count tells an option that was given from one left out, whatever its value: --keys "" is
  // still a key script and --max-seconds 0 is still a limit.
  if (keysOpt->count() > 0) line.keys = keys;
  if (scriptOpt->count() > 0) line.scriptFile = scriptFile;
  if (maxOpt->count() > 0) line.maxSeconds = maxSeconds;
  if (clockOpt->count() > 0) {
    std::string problem;
    line.clockStart = DateOption(clockText, true, problem);
    if (!line.clockStart) {
      err << "stellwright: --clock: " << problem << '\n';
      result.exitCode = kExitUsage;
      return result;
    }
  }
  // These options are tested for being present, not for their values. --clock, --printer and
  // --load are left out because they go with any front-end.
  const bool headlessOnly =
      line.keys || line.scriptFile || screensOpt->count() > 0 || line.maxSeconds;
  if (headlessOnly && (window || terminal)) {
    err << "stellwright: --keys, --script, --screens and --max-seconds belong to --headless\n";
    result.exitCode = kExitUsage;
    return result;
  }
  // Any of these options implies --headless, so "--keys X" alone does not open a window even where
  // a display exists.
  if (headlessOnly) line.frontEnd = FrontEndKind::Headless;
  result.run = true;
  return result;
}

bool FrontEndBuilt(FrontEndKind kind) {
  switch (kind) {
    // NOLINTNEXTLINE(bugprone-branch-clone): the branches differ in builds without a front-end
    case FrontEndKind::Headless:
    // Automatic counts as built because its choice can always end at headless, which needs no
    // optional part.
    case FrontEndKind::Automatic:
      return true;
    case FrontEndKind::Window:
#ifdef STELLWRIGHT_HAVE_WINDOW
      return true;
#else
      return false;
#endif
    case FrontEndKind::Terminal:
#ifdef STELLWRIGHT_HAVE_TERMINAL
      return true;
#else
      return false;
#endif
  }
  return false;
}

namespace {

// The automatic choice among the front-ends other than the window.
FrontEndKind ChooseWithoutWindow() {
  // Both standard input and standard output must be a terminal; with either one redirected to a
  // file or pipe, the choice is headless.
  if (FrontEndBuilt(FrontEndKind::Terminal) && isatty(0) && isatty(1))
    return FrontEndKind::Terminal;
  return FrontEndKind::Headless;
}

}  // namespace

std::string WithoutWindowAdvice() {
  // The text ends with its own line break, so callers add none.
  return std::string("Without a window, run it") +
         (FrontEndBuilt(FrontEndKind::Terminal) ? " in the terminal with --terminal, or" : "") +
         " headless with --headless --keys KEYS --screens DIR (see --help).\n";
}

FrontEndKind ChooseFrontEnd(const CommandLine& line) {
  // A front-end asked for by name is returned even if this build lacks it; FrontEndMain checks
  // that afterwards.
  if (line.frontEnd != FrontEndKind::Automatic) return line.frontEnd;
  if (FrontEndBuilt(FrontEndKind::Window) && DisplayNamed()) return FrontEndKind::Window;
  return ChooseWithoutWindow();
}

int FrontEndMain(const std::vector<std::string>& args, const std::function<int(Pc&)>& program,
                 std::ostream& out, std::ostream& err) {
  const CommandLineParse parse = ParseCommandLine(args, out, err);
  if (!parse.run) return parse.exitCode;
  // --load reaches the program through its PC, whichever front-end runs it.
  const std::function<int(Pc&)> run = [&parse, &program](Pc& pc) {
    // The wrapper holds parse and program by reference, which is enough because the front-ends run
    // it before FrontEndMain returns. The file must be set before the program starts.
    pc.startSectorFile = parse.line.loadFile;
    return program(pc);
  };
  const bool automatic = parse.line.frontEnd == FrontEndKind::Automatic;
  FrontEndKind kind = ChooseFrontEnd(parse.line);
  // Only a named front-end can fail here, since the automatic choice picks from those that are
  // built.
  if (!FrontEndBuilt(kind)) {
    err << "stellwright: this build has no " << FrontEndName(kind) << " front-end\n";
    return kExitUsage;
  }
  std::string whyNoWindow;
  // Set even when the window has been chosen; it is then either not used or replaced by the
  // loading failure below. It stays empty for a named front-end, which keeps the headless notice
  // quiet.
  if (automatic) {
    whyNoWindow = FrontEndBuilt(FrontEndKind::Window) ? "no display for the window"
                                                      : "no window front-end in this build";
  }
#ifdef STELLWRIGHT_HAVE_WINDOW
  // Reached only with an explicit --window, because the automatic choice takes the window only
  // when a display is named.
  if (kind == FrontEndKind::Window && !DisplayNamed() && !Has("SDL_VIDEODRIVER")) {
    // SDL would find no display and open its invisible offscreen window instead, to wait there
    // for keys that nobody can type. (SDL_VIDEODRIVER chooses a driver of the user's own.)
    err << "stellwright: cannot open the window: no display (neither DISPLAY nor "
           "WAYLAND_DISPLAY is set)\n"
        << WithoutWindowAdvice();
    return kExitError;
  }
  if (kind == FrontEndKind::Window) {
    // The window's module, and SDL2 with it, is loaded only now.
    std::string failure;
    if (const WindowModuleEntry entry = LoadWindowModule(failure)) {
      // The call holds pointers to local objects, so the module may use them only until entry
      // returns.
      const WindowModuleCall call{&parse.line, &run, &err};
      return entry(&call);
    }
    if (!automatic) {
      err << "stellwright: " << failure << '\n' << WithoutWindowAdvice();
      return kExitError;
    }
    whyNoWindow = failure;
    // The window is left out of this second choice, so a module that fails to load is not tried
    // again. Headless reports whyNoWindow itself; the terminal does not receive it, hence the
    // message here.
    kind = ChooseWithoutWindow();
    if (kind == FrontEndKind::Terminal) {
      err << "stellwright: " << failure << "; running in the terminal\n";
    }
  }
#endif
  switch (kind) {
#ifdef STELLWRIGHT_HAVE_TERMINAL
    case FrontEndKind::Terminal:
      return RunTerminal(parse.line, run, err);
#endif
    default:
      return RunHeadlessFrontEnd(parse.line, whyNoWindow, run, err);
  }
}

}  // namespace sw

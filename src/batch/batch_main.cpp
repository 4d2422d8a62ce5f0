/*
 * Turns the arguments into one run of a batch command. BatchMain builds a fresh command line,
 * parses into it, runs the one part that was parsed and turns what that throws into a message and
 * an exit code. Declaring a command registers its options on its own part and gives back the
 * callable that reads them later, so parsing has to come before running. The list of names is
 * built from the same table of commands, so a command added there is recognised as a first
 * argument too.
 */
#include "batch/batch_main.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>

#include "batch/command.h"
#include "hosttools/exit_codes.h"
#include "hosttools/option_values.h"
#include "platform/host.h"

namespace sw::batch {

namespace {

constexpr const char* kExitCodes =
    "Exit codes: 0 done, 1 failure (unreadable file, cell without a system, write\n"
    "error), 2 bad usage.";

// Wraps every option's description of the command beside a column of the option names.
void LayOutHelp(CLI::App& app) {
  app.get_formatter()->column_width(kHelpNameColumn);
  for (CLI::Option* option : app.get_options()) {
    option->description(WrapHelpText(option->get_description(), kHelpWidth - kHelpNameColumn));
  }
}

// The command line of the batch commands: a part of it for each command, with what runs it.
class CommandLine {
 public:
  CommandLine()
      : app_("Stellwright batch commands: the program's own operations without a display.",
             "stellwright") {
    app_.set_help_flag("--help", "Show this help and stop");
    // A line without a command is a parse error, so a Parse that returns nothing leaves Run a part
    // to find.
    app_.require_subcommand(1);
    app_.footer(
        "Run 'stellwright COMMAND --help' for one command, 'stellwright --help' for the "
        "interactive program.\nExit codes: 0 done, 1 failure (unreadable file, cell without a "
        "system, write error), 2 bad usage.");
    for (const Command& command : BatchCommands()) Add(command);
  }

  // Parses the arguments; the exit code when that ends the run (help shown, bad usage).
  std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    // CLI11 takes a vector of arguments last first, as it pops them off the back: report A.SEC is
    // handed over as A.SEC, report.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
      app_.parse(reversed);
    } catch (const CLI::ParseError& e) {
      // Help comes as an exception too, with code 0, and exit prints it. Real errors are worded
      // here and give the usage code in place of CLI11's own numbers.
      if (e.get_exit_code() == 0) return app_.exit(e, out, err);
      const std::string command = args.empty() ? std::string() : " " + args[0];
      err << "stellwright" << command << ": " << e.what() << "\nRun 'stellwright" << command
          << " --help' for usage.\n";
      return kExitUsage;
    }
    return std::nullopt;
  }

  // Runs the command that was parsed.
  int Run(std::ostream& out, std::ostream& err) const {
    for (const auto& [part, run] : commands_) {
      if (part->parsed()) return run(CommandContext{out, err, app_});
    }
    return kExitUsage;
  }

 private:
  void Add(const Command& command) {
    CLI::App* part = app_.add_subcommand(command.name, command.summary);
    if (command.alias != nullptr) part->alias(command.alias);
    part->set_help_flag("--help", "Show this help and stop");
    RunCommand run = command.declare(*part);
    part->footer("Example:\n" + std::string(command.example) + "\n\n" + kExitCodes);
    // Comes after declare, since it wraps only the options that exist by then.
    LayOutHelp(*part);
    commands_.emplace_back(part, std::move(run));
  }

  CLI::App app_;
  // The parts belong to app_; these pointers are good as long as it lives.
  std::vector<std::pair<CLI::App*, RunCommand>> commands_;
};

}  // namespace

std::span<const char* const> BatchCommandNames() {
  // Built on the first call and kept, because the span returned only points into it.
  static const std::vector<const char*> names = [] {
    std::vector<const char*> all;
    for (const Command& command : BatchCommands()) {
      all.push_back(command.name);
      if (command.alias != nullptr) all.push_back(command.alias);
    }
    return all;
  }();
  return names;
}

bool IsBatchCommand(std::string_view firstArgument) {
  for (const char* name : BatchCommandNames()) {
    if (firstArgument == name) return true;
  }
  return false;
}

int BatchMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CommandLine commandLine;
  if (const std::optional<int> ended = commandLine.Parse(args, out, err)) return *ended;
  const std::string name = args.empty() ? "" : args[0];
  try {
    return commandLine.Run(out, err);
  } catch (const Failure& failure) {
    // A Failure without a message ends the run with its code alone.
    if (!failure.message.empty()) err << "stellwright " << name << ": " << failure.message << '\n';
    return failure.code;
  } catch (const ProgramEnd&) {
    // BatchHost throws this when a run passes its limit of time or waits.
    err << "stellwright " << name << ": the program did not come to an end\n";
    return kExitError;
  } catch (const std::exception& e) {
    err << "stellwright " << name << ": error: " << e.what() << '\n';
    return kExitError;
  }
}

}  // namespace sw::batch

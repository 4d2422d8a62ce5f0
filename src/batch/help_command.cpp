// `stellwright help [COMMAND]`: the list of commands, or one command's help.
#include <CLI/CLI.hpp>

#include <ostream>

#include "batch/command.h"
#include "hosttools/exit_codes.h"

namespace sw::batch {

namespace {

int RunHelp(const std::string& topic, const CommandContext& context) {
  const CLI::App& commandLine = context.commandLine;
  if (topic.empty()) {
    // The overview itself, not the help of the help command that was chosen.
    context.out << commandLine.get_formatter()->make_help(&commandLine, "stellwright",
                                                          CLI::AppFormatMode::Normal);
    return kExitOk;
  }
  for (const CLI::App* command : commandLine.get_subcommands({})) {
    if (command->check_name(topic)) {
      context.out << command->help("stellwright");
      return kExitOk;
    }
  }
  context.err << "stellwright help: no command " << topic << "\n";
  return kExitUsage;
}

RunCommand DeclareHelp(CLI::App& command) {
  auto topic = std::make_shared<std::string>();
  command.add_option("COMMAND", *topic, "The command to describe")->type_name("");
  return [topic](const CommandContext& context) { return RunHelp(*topic, context); };
}

}  // namespace

Command HelpCommand() {
  return {"help", nullptr, "Show the commands, or one command's help", "  stellwright help report",
          DeclareHelp};
}

}  // namespace sw::batch

// The list of the batch commands, the one place that names them all: the command line, its help
// and the dispatch read it. A new command is a file of its own that makes its record, and a line
// here (with its declaration).
#include "batch/command.h"

namespace sw::batch {

Command GenerateCommand();
Command ReportCommand();
Command RenderCommand();
Command AtlasCommand();
Command AnalyseCommand();
Command CampaignCommand();
Command HelpCommand();

const std::vector<Command>& BatchCommands() {
  static const std::vector<Command> commands = {
      GenerateCommand(), ReportCommand(),   RenderCommand(), AtlasCommand(),
      AnalyseCommand(),  CampaignCommand(), HelpCommand()};
  return commands;
}

}  // namespace sw::batch

// A batch command as the command line knows it: its name, its line in the list of commands, its
// options and what it does with them. Each command is a file of its own that makes its record;
// BatchCommands() lists them all, and the command line, its help and the dispatch read that list.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace CLI {
class App;
}  // namespace CLI

namespace sw::batch {

// What a command runs with: its output, its messages and progress, and the whole command line
// (the help command describes it).
struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  const CLI::App& commandLine;
};

// Runs the command with the values its options were parsed into; gives the exit code or throws
// a Failure.
using RunCommand = std::function<int(const CommandContext& context)>;

struct Command {
  const char* name;
  const char* alias;    // a second name for it, or nullptr
  const char* summary;  // its line in the list of commands
  const char* example;  // the lines of the example at the end of its help
  // Declares the command's options and arguments on its part of the command line, into values
  // of its own; what it returns runs the command with them once they are parsed.
  std::function<RunCommand(CLI::App& command)> declare;
};

// Every batch command, in the order the help lists them.
const std::vector<Command>& BatchCommands();

// A failure that ends a command: its exit code, and its message ("" for none).
struct Failure {
  int code;
  std::string message;
};

// The sector file that a command reads: the required argument FILE.
void AddSectorFile(CLI::App& command, std::string& file);

// How many threads share the work: --jobs N, 1 to 64; 0 (not given) is one a core, at most 8.
void AddJobs(CLI::App& command, int& jobs, const std::string& description);

// The campaign file a command reads (--campaign FILE; default NAME.campaign.toml beside the
// sector file) and its players' edition (--players), each with the line of its help.
void AddCampaignOption(CLI::App& command, std::string& file);
void AddPlayersOption(CLI::App& command, bool& players, const std::string& description);

// The options of the commands that draw pictures: their scale and the date of the orbit maps.
struct PictureOptions {
  int scale = 2;
  std::string date;  // YYYY-MM-DD; "" for today
};
void AddPictureOptions(CLI::App& command, PictureOptions& options);
// The --date (default today) at 09:05:00.00, the moment the pages are drawn at; a bad date is a
// Failure of usage.
DateTime PageDate(const PictureOptions& options);

}  // namespace sw::batch

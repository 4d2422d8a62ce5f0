// `stellwright analyse`: the brief analysis and the sector chart as the data menu's B shows them,
// as text.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdint>
#include <ostream>

#include "batch/batch_machine.h"
#include "batch/command.h"
#include "batch/command_output.h"
#include "batch/sector_input.h"
#include "batch/sector_operations.h"
#include "hosttools/exit_codes.h"
#include "platform/screen_image.h"

namespace sw::batch {

namespace {

// Code page 437 text as UTF-8, a line feed after each line.
std::string Utf8Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    for (const char ch : line) {
      const auto byte = static_cast<std::uint8_t>(ch);
      text += byte < 128 ? std::string(1, ch) : Utf8(Cp437ToUnicode(byte));
    }
    text += '\n';
  }
  return text;
}

int RunAnalyse(const std::string& file, std::ostream& out, std::ostream& err) {
  const SectorGrid grid = LoadSectorFile(file, err);
  BatchMachine machine;
  machine.LoadGrid(grid);
  const std::string text = Utf8Lines(AnalysisScreen(machine));
  errno = 0;
  out << text;
  CheckOutput(out);
  return kExitOk;
}

RunCommand DeclareAnalyse(CLI::App& command) {
  auto file = std::make_shared<std::string>();
  AddSectorFile(command, *file);
  return
      [file](const CommandContext& context) { return RunAnalyse(*file, context.out, context.err); };
}

}  // namespace

Command AnalyseCommand() {
  return {"analyse", "analyze", "The brief analysis and the sector chart, as text",
          "  stellwright analyse sectors/RIM1.SEC", DeclareAnalyse};
}

}  // namespace sw::batch

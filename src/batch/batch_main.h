// The batch commands of the stellwright executable (`stellwright generate`, `report`, `render`,
// `atlas`, `analyse`, `campaign` and `help`, listed in commands.cpp), each the program's own
// operations run without a display.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sw::batch {

// Whether the first argument names a batch command.
bool IsBatchCommand(std::string_view firstArgument);
// The names of the batch commands, aliases too.
std::span<const char* const> BatchCommandNames();

// Runs the command that args[0] names; output goes to out, messages and progress to err.
// Exit codes: 0 done, 1 a failure (a file that cannot be read or written, a cell without a
// system), 2 bad usage.
int BatchMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sw::batch

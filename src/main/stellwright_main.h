// The stellwright executable's choice: a first argument naming a batch command runs that command;
// anything else starts the program in one of the front-ends.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sw {

class Pc;

// Runs the batch command that args[0] names, or else the front-end with the program; args are
// without the program's name. Returns the exit code (hosttools/exit_codes.h).
int StellwrightMain(const std::vector<std::string>& args, const std::function<int(Pc&)>& program,
                    std::ostream& out, std::ostream& err);

}  // namespace sw

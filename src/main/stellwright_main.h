// The stellwright executable's choice: a first argument naming a batch command runs that command;
// a mistyped command is refused; anything else starts the program in one of the front-ends.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sw {

class Pc;

// What is wrong with a command line whose first argument names no batch command: a command in
// the wrong case ("Report"), or a word of three or more letters, which no switch of the program
// is ("atlass": "unknown command 'atlass' (did you mean atlas?)"). The message, with its line
// ends; "" when the line is the program's (its switches, options, and words of one or two letters
// or with other characters, which the program ignores).
std::string CommandLineMistake(const std::vector<std::string>& args);

// Runs the batch command that args[0] names, or else (unless the line is a mistake, exit code 2)
// the front-end with the program; args are without the program's name. Returns the exit code
// (hosttools/exit_codes.h).
int StellwrightMain(const std::vector<std::string>& args, const std::function<int(Pc&)>& program,
                    std::ostream& out, std::ostream& err);

}  // namespace sw

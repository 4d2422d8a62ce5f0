// The stellwright executable: the batch commands, or the program in one of the front-ends.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "hosttools/exit_codes.h"
#include "main/stellwright_main.h"
#include "platform/host.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return sw::StellwrightMain(args, sw::RunProgram, std::cout, std::cerr);
  } catch (const sw::ProgramEnd& end) {
    return end.exitCode;
  } catch (const std::exception& e) {
    std::cerr << "stellwright: error: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "stellwright: unexpected error\n";
  }
  return sw::kExitError;
}

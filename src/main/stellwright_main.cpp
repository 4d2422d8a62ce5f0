#include "main/stellwright_main.h"

#include <cctype>
#include <ostream>
#include <string>

#include "app/front_end.h"
#include "batch/batch_main.h"
#include "hosttools/exit_codes.h"

namespace sw {

int StellwrightMain(const std::vector<std::string>& args, const std::function<int(Pc&)>& program,
                    std::ostream& out, std::ostream& err) {
  if (!args.empty() && batch::IsBatchCommand(args.front())) return batch::BatchMain(args, out, err);
  // A command in the wrong case is most likely meant as one (the program has no such switch).
  if (!args.empty()) {
    std::string lower = args.front();
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (batch::IsBatchCommand(lower)) {
      std::string again = "stellwright " + lower;
      for (std::size_t i = 1; i < args.size(); ++i) again += " " + args[i];
      err << "stellwright: " << args.front() << " is not a command; commands are written in "
          << "lower case: " << again << '\n';
      return kExitUsage;
    }
  }
  return FrontEndMain(args, program, out, err);
}

}  // namespace sw

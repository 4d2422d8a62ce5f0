#include "main/stellwright_main.h"

#include "app/front_end.h"
#include "batch/batch_main.h"

namespace sw {

int StellwrightMain(const std::vector<std::string>& args, const std::function<int(Pc&)>& program,
                    std::ostream& out, std::ostream& err) {
  if (!args.empty() && batch::IsBatchCommand(args.front())) return batch::BatchMain(args, out, err);
  return FrontEndMain(args, program, out, err);
}

}  // namespace sw

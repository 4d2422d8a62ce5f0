// A batch command line from the fuzzer: the input split at line feeds into arguments, run as
// `stellwright ARGS...` in a private temporary folder that holds one sector file (S.SEC, S.DOC).
// Every run must end with exit code 0, 1 or 2 and never crash or hang. A line whose first argument
// is no command is only checked for a mistyped command.
//
// The arguments are kept inside the folder: '/' becomes '_' and ".." becomes "__", so nothing is
// read or written outside it (the shipped sample is still found by its name). Counts are kept to
// two digits, render to one system at scale 1 and the atlas to a sector of one system, so that a
// run takes milliseconds, not minutes.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_main.h"
#include "fuzz/fuzz_support.h"
#include "main/stellwright_main.h"

namespace {

constexpr std::size_t kMaxArguments = 16;

std::vector<std::string> Arguments(std::string_view text) {
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= text.size() && args.size() < kMaxArguments) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string arg(text.substr(start, end - start));
    for (char& c : arg) {
      if (c == '/' || c == '\0') c = '_';
    }
    for (std::size_t at = arg.find(".."); at != std::string::npos; at = arg.find("..")) {
      arg.replace(at, 2, "__");
    }
    args.push_back(std::move(arg));
    start = end + 1;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string& arg = args[i];
    if (arg.rfind("--count=", 0) == 0 && arg.size() > 10) arg.resize(10);
    if (arg == "--count" && i + 1 < args.size() && args[i + 1].size() > 2) {
      args[i + 1].resize(2);
    }
    // Pictures at scale 1: larger ones cost seconds each in an instrumented build.
    if (arg.rfind("--scale=", 0) == 0) arg = "--scale=1";
    if (arg == "--scale" && i + 1 < args.size()) args[i + 1] = "1";
  }
  if (!args.empty() && args[0] == "render") {
    args.push_back("--system");
    args.push_back("58");
  }
  // An atlas draws every picture of every system of its sector: of the sample's 19 that takes
  // minutes in this build, so an atlas reads a sector of one system (AtlasSector) in place of the
  // sample.
  if (!args.empty() && args[0] == "atlas") {
    for (std::string& arg : args) {
      if (arg == "SAMPLE.SEC") arg = "S.SEC";
    }
  }
  return args;
}

// The sample with its system 043 alone (five bodies).
std::string AtlasSector(const std::string& sample) {
  std::string sector;
  std::size_t start = 0;
  for (int line = 0; line < 100 && start < sample.size(); ++line) {
    const std::size_t end = std::min(sample.find("\r\n", start), sample.size());
    sector += line == 4 ? sample.substr(start, end - start) : std::string("   ");
    sector += "\r\n";
    start = end + 2;
  }
  return sector;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The command runs in the temporary folder; the fuzzer's own files are written from where it
  // was started.
  static const int startFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (startFolder < 0) std::abort();
  static const std::string sample = [] {
    std::ifstream in(std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/SAMPLE.SEC", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  static const std::string atlasSector = AtlasSector(sample);

  const std::vector<std::string> args =
      Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
  if (args.empty()) return 0;
  sw::fuzz::ResetDisk(
      {{"S.SEC", args[0] == "atlas" ? atlasSector : sample}, {"S.DOC", "notes\r\n"}});
  if (!sw::batch::IsBatchCommand(args[0])) {
    // A line for the program, or a mistyped command: only the mistake is looked for (the
    // program itself is fuzzed through its key scripts).
    const std::string mistake = sw::CommandLineMistake(args);
    if (!mistake.empty() && mistake.rfind("stellwright: ", 0) != 0) __builtin_trap();
    return 0;
  }
  std::ostringstream out, err;
  if (chdir(sw::fuzz::TempDir().c_str()) != 0) std::abort();
  const int code = sw::batch::BatchMain(args, out, err);
  if (code < 0 || code > 2) __builtin_trap();
  if (fchdir(startFolder) != 0) std::abort();
  return 0;
}

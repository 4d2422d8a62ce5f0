#include "main/stellwright_main.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/front_end.h"
#include "batch/batch_main.h"
#include "hosttools/exit_codes.h"

namespace sw {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsWordOfLetters(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// The edit distance of two words: each insertion, deletion, substitution, and swap of two
// neighbouring letters counts one (the optimal string alignment distance).
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The command nearest to `word`, when it is close: at most two edits, and fewer than half the
// command's letters. "" when none is.
std::string NearestCommand(std::string_view word) {
  std::string nearest;
  std::size_t best = std::numeric_limits<std::size_t>::max();
  for (const char* command : batch::BatchCommandNames()) {
    const std::string_view name = command;
    const std::size_t distance = EditDistance(word, name);
    if (distance <= 2 && 2 * distance < name.size() && distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

}  // namespace

std::string CommandLineMistake(const std::vector<std::string>& args) {
  if (args.empty()) return {};
  const std::string& first = args.front();
  const std::string lower = Lower(first);
  // A command in the wrong case is most likely meant as one (the program has no such switch).
  if (batch::IsBatchCommand(lower)) {
    std::string again = "stellwright " + lower;
    for (std::size_t i = 1; i < args.size(); ++i) again += " " + args[i];
    return "stellwright: " + first +
           " is not a command; commands are written in lower case: " + again + "\n";
  }
  // The program's switches have one or two characters (S, C, M1, M2, P, T) and it ignores any
  // other argument; a longer word of letters first is a command mistyped.
  if (first.size() >= 3 && IsWordOfLetters(first)) {
    const std::string nearest = NearestCommand(lower);
    return "stellwright: unknown command '" + first + "'" +
           (nearest.empty() ? "" : " (did you mean " + nearest + "?)") +
           "\nRun 'stellwright help' for the commands, 'stellwright --help' for the program and "
           "its switches.\n";
  }
  return {};
}

int StellwrightMain(const std::vector<std::string>& args, const std::function<int(Pc&)>& program,
                    std::ostream& out, std::ostream& err) {
  if (!args.empty() && batch::IsBatchCommand(args.front())) return batch::BatchMain(args, out, err);
  const std::string mistake = CommandLineMistake(args);
  if (!mistake.empty()) {
    err << mistake;
    return kExitUsage;
  }
  return FrontEndMain(args, program, out, err);
}

}  // namespace sw

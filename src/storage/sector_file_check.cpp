#include "storage/sector_file_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/stars.h"

namespace sw {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsStarCode(std::string_view code) {
  return std::any_of(StarTypeCodes.begin(), StarTypeCodes.end(),
                     [code](const StarProperties& star) { return star.code == code; });
}

// A slot's two characters as they may be told: printable bytes as they are, others as \xNN.
std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 32 && byte < 127 && c != '"' && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out + "\"";
}

// What is wrong with the centre: nothing for a star, a pair of two known types (the character's
// code v gives the types v and 100 - v), a black hole or a protostar.
std::optional<std::string> CentreProblem(const SystemRecord& record) {
  const std::string slot = Slot(record, 0);
  const char kind = slot[0];
  if (kind == '(' || kind == ')') return std::nullopt;
  if (kind == '*') {
    const int v = static_cast<std::uint8_t>(slot[1]);
    if (!StarCodeOfIndex(v).empty() && !StarCodeOfIndex(100 - v).empty()) return std::nullopt;
    return "the centre " + Quoted(slot) + " is a binary pair of no known star types";
  }
  if (IsStarCode(slot)) return std::nullopt;
  return "the centre " + Quoted(slot) + " is no star code";
}

// What is wrong with orbit n: nothing for an empty orbit, a world, a belt, a cloud, a ringworld
// or a companion star of a known code.
std::optional<std::string> OrbitProblem(const SystemRecord& record, int n) {
  const std::string slot = Slot(record, n);
  const char kind = slot[0];
  const std::string orbit = "orbit " + std::to_string(n) + " ";
  if (kind == ' ' || IsDigit(kind) || kind == 'Q' || kind == 'R' || kind == 'S') {
    return std::nullopt;
  }
  if (kind >= 'A' && kind <= 'M') {
    if (IsStarCode(slot)) return std::nullopt;
    return orbit + Quoted(slot) + " is no star code";
  }
  if (kind == '*' || kind == '(' || kind == ')') {
    return orbit + Quoted(slot) + " holds what only the centre may hold";
  }
  return orbit + Quoted(slot) + " holds no kind of body";
}

}  // namespace

SectorLinesCheck CheckSectorLines(const SectorGrid& lines) {
  SectorLinesCheck check;
  for (std::size_t k = 0; k < lines.cells.size(); ++k) {
    const SystemRecord& record = lines.cells[k];
    if (!IsSystemText(record)) continue;  // an empty cell
    std::optional<std::string> problem;
    const std::string_view text = record.str();
    const std::string_view coordinates = text.substr(0, 3);
    if (coordinates.size() < 3 || !std::all_of(coordinates.begin(), coordinates.end(), IsDigit)) {
      problem = "the coordinates " + Quoted(coordinates) + " are not three digits";
    }
    const std::optional<std::string> centre = CentreProblem(record);
    if (!problem && !centre) ++check.records;
    if (!problem) problem = centre;
    for (int n = 1; n <= kOrbitCount && !problem; ++n) problem = OrbitProblem(record, n);
    if (problem) check.problems.push_back({static_cast<int>(k) + 1, *problem});
  }
  return check;
}

std::vector<std::string> DescribeSectorLineProblems(const std::string& name,
                                                    const SectorLinesCheck& check,
                                                    std::size_t shown) {
  std::vector<std::string> lines;
  for (const SectorLineProblem& p : check.problems) {
    if (lines.size() == shown) {
      lines.push_back(name + ": " + std::to_string(check.problems.size() - shown) +
                      " more lines like these");
      break;
    }
    lines.push_back(name + " line " + std::to_string(p.line) + ": " + p.problem);
  }
  return lines;
}

}  // namespace sw

// Whether a file read as a sector file holds sector records: the load menu takes every line as it
// is, but a command that is handed a file by name first asks whether any line is a system record
// (a description or a letter is not a sector) and which lines it would read as garbage.
#pragma once

#include <string>
#include <vector>

#include "model/sector.h"

namespace sw {

struct SectorLineProblem {
  int line = 0;         // from 1
  std::string problem;  // "the centre \"XY\" is no star code"
};

struct SectorLinesCheck {
  // Lines that are system records: the three coordinate digits and a centre the program knows
  // (a star code, a binary pair, a black hole or a protostar).
  int records = 0;
  // Each line holding a system that the program would read as garbage, with its first problem:
  // coordinates that are not digits, a centre or an orbit that holds no known body.
  std::vector<SectorLineProblem> problems;
};

// The lines of a sector file as read into a grid (line k + 1 is cell k; empty cells are fine).
SectorLinesCheck CheckSectorLines(const SectorGrid& lines);

// The problems as lines of text, each "NAME line N: problem", at most `shown` of them and then one
// line "NAME: K more lines like these".
std::vector<std::string> DescribeSectorLineProblems(const std::string& name,
                                                    const SectorLinesCheck& check,
                                                    std::size_t shown = 10);

}  // namespace sw

// The make-up of a body's solid matter, rolled and printed as the last section of its report.
#pragma once

#include <array>
#include <string_view>

#include "zoom/body_figures.h"

namespace sw {

struct ProgramState;
class ReportOutput;

inline constexpr std::array<std::string_view, 6> CrustElementNames{
    "Oxygen", "Silicon", "Aluminium", "Iron", "Other metals", "Radioactives"};

// Six whole percentages adding up to 100: six draws, then one for each point dealt.
CrustFigures RollCrust(ProgramState& state);
// The closing line under the crust of a body with that symbol.
std::string_view CrustNote(char symbol);
// The crust's section of the report of a body with that symbol.
void WriteCrustComposition(const CrustFigures& crust, char symbol, ReportOutput& out);

// Rolls the crust and prints it; IoOk tells whether the last write succeeded.
void PrintCrustComposition(ProgramState& state);

}  // namespace sw

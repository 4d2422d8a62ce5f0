// The make-up of a body's solid matter, rolled and printed as the last section of its report.
#pragma once

#include <array>
#include <string_view>

namespace sw {

struct ProgramState;

inline constexpr std::array<std::string_view, 6> CrustElementNames{
    "Oxygen", "Silicon", "Aluminium", "Iron", "Other metals", "Radioactives"};

// Six whole percentages adding up to 100, on the printer; IoOk tells whether the last write
// succeeded.
void PrintCrustComposition(ProgramState& state);

}  // namespace sw

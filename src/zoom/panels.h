// The data panels of the zoom screen: the centre box and orbit sketch at the bottom left and the
// gas chart with the body's figures at the bottom right.
#pragma once

#include <array>
#include <string_view>

namespace sw {

struct ProgramState;

// The gases of gasPercent, in index order.
inline constexpr std::array<std::string_view, 9> GasNames{
    "Hydrogen", "Helium",         "Oxygen",       "Nitrogen", "Halogens",
    "Argon",    "Carbon Dioxide", "Water Vapour", "Methane"};

// Clears the survey values of one body before its picture rolls them.
void ResetBodySurvey(ProgramState& state);
void DrawCentreBox(ProgramState& state);
void DrawOrbitSketch(ProgramState& state);
void DrawChartScale(ProgramState& state);
void ShowBodyPanel(ProgramState& state);
void ShowPairPanel(ProgramState& state);
void ShowNoDataPanel(ProgramState& state);

}  // namespace sw

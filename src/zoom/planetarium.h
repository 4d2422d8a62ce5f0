// The planetarium view (the zoom drawing every body into one orbit map at its place on today's
// date) and the grand tour of every system of the sector. PlanetariumView and GrandTour are
// declared with the zoom screen in zoom/zoom.h.
#pragma once

#include <array>

namespace sw {

struct ProgramState;

// Days of the months January to December (February always 28).
inline constexpr std::array<int, 12> MonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// planetariumDay := today's date counted in days: 365.25 a year from 1970, the whole months of
// this year and the day of the month (1 on 1 January 1970).
void SetPlanetariumDay(ProgramState& state);

}  // namespace sw

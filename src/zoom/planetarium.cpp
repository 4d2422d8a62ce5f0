/*
 * Runs the zoom with planetariumOn set, so that ZoomSystem places the bodies in one orbit map by
 * today's day count instead of showing panels.
 */
#include "zoom/planetarium.h"

#include "model/program_state.h"
#include "platform/clock.h"
#include "platform/pc.h"
#include "zoom/zoom.h"

namespace sw {

void SetPlanetariumDay(ProgramState& state) {
  const DateTime today = state.pc.clock.Now();
  double day = 365.25 * (today.year - 1970);
  for (int m = 1; m < today.month && m <= 12; ++m) {
    // m counts from 1 and the table from 0: in March, January and February add 31 + 28 = 59 days.
    day += MonthLengths[static_cast<std::size_t>(m - 1)];
  }
  state.zoom.planetariumDay = day + today.day;
}

void PlanetariumView(ProgramState& state, ZoomEntry entry) {
  state.zoom.planetariumOn = true;
  SetPlanetariumDay(state);
  ZoomSystem(state, entry);
  state.zoom.planetariumOn = false;
}

void GrandTour(ProgramState& state) {
  // The current cell stays on the last cell visited, inside the grid.
  for (int x = 0; x < kSectorSize && state.demoState == DemoState::Running; ++x) {
    for (int y = 0; y < kSectorSize && state.demoState == DemoState::Running; ++y) {
      state.cellX = x;
      state.cellY = y;
      state.workRecord = state.grid.At(x, y);
      if (!IsSystemPresent(state.grid, x, y)) continue;
      state.zoom.planetariumOn = true;
      PlanetariumView(state, ZoomEntry::CurrentCell);
      state.zoom.planetariumOn = false;
      // An interrupted planetarium pass skips the ordinary zoom of the same system, and both loop
      // conditions then end the tour at this cell.
      if (state.demoState == DemoState::Running) ZoomSystem(state, ZoomEntry::CurrentCell);
    }
  }
}

}  // namespace sw

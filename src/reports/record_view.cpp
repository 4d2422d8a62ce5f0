/*
 * Lists the sector's records as raw text, one line per system with x as the outer order, after a
 * legend that waits for a key so that it can be read before the list scrolls it away.
 */
#include "console/console.h"
#include "model/program_state.h"
#include "platform/pc.h"
#include "reports/reports.h"

namespace sw {

void ShowSectorRecords(ProgramState& state) {
  constexpr int kRecordPaceMs = 500;
  TextConsole& console = state.pc.console;
  console.WriteLine(
      "\n\rData is shown in order: coordinates\n\rthen a symbol for the star or binary:");
  console.WriteLine(
      "   Star type, or \"*\" & a character = binary, \"(\" = black hole, \")\" = protostar");
  console.WriteLine("then symbols for up to 17 orbiting planets, stars, etc.");
  console.WriteLine("   1 = Earth-like\n\r   2 = Poison atmosphere\n\r   3 = Airless, cratered");
  console.WriteLine("   4 = Airless, mountainous\n\r   5 = Airless, icy\n\r 6-9 = Gas giants");
  console.WriteLine(
      "   Q = Ringworld (poison atmosphere)\n\r   R = Ringworld (oxygen atmosphere)\n\r   S = "
      "Dust cloud");
  console.WriteLine(
      "   or star type symbol for an orbiting star\n\rFinal \"*\" for restricted system\n\r");
  GetKey(state);

  console.WriteLine("system ..........Orbit number........... Restricted");
  // The six blanks cover the indent of three and the three coordinates, so "**" stands over record
  // positions 4 and 5.
  console.WriteLine("      **1 2 3 4 5 6 7 8 9 A B C D E F G H * Systems");
  for (state.cellX = 0; state.cellX < kSectorSize; ++state.cellX) {
    for (state.cellY = 0; state.cellY < kSectorSize; ++state.cellY) {
      state.workRecord = state.grid.At(state.cellX, state.cellY);
      if (!IsSystemPresent(state.grid, state.cellX, state.cellY)) continue;
      console.WriteLine("   " + state.workRecord.str());
      // No key is read in these loops, so the list runs to its end: 40 systems take at least 20
      // seconds.
      state.pc.clock.Delay(kRecordPaceMs);
    }
  }
  // The last cell visited.
  state.cellX = kSectorSize - 1;
  state.cellY = kSectorSize - 1;
}

}  // namespace sw

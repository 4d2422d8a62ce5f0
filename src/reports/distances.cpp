/*
 * Shows the distances from a chosen cell to the sector's systems as a grid of figures.
 * ShowDistances lets the user choose the cell, and ShowDistanceTable takes it from the state and
 * asks SystemDistance for each entry. Intermediate results are rounded to 40 bits, so the
 * arithmetic follows the stored reals.
 */
#include <cmath>
#include <string>

#include "console/console.h"
#include "model/program_state.h"
#include "platform/format.h"
#include "platform/pc.h"
#include "reports/reports.h"
#include "sectorview/selection.h"

namespace sw {

namespace {

constexpr int kLabelColour = 4;
constexpr int kReferenceColour = 9;
constexpr int kValueColour = 10;

// A value as the program's 6-byte reals hold it: 40 significant bits, rounded to nearest.
double RoundToStoredReal(double value) {
  // For an infinity or a NaN frexp leaves the exponent unspecified, so such values return
  // unchanged.
  if (value == 0.0 || !std::isfinite(value)) return value;
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // 0.5 <= |fraction| < 1
  return std::ldexp(std::nearbyint(std::ldexp(fraction, 40)), exponent - 40);
}

char Digit(int value) {
  return static_cast<char>('0' + value);
}

}  // namespace

double SystemDistance(int x0, int y0, int z0, int x, int y, int z) {
  // The distance in the x-y plane first, each step held as a stored real.
  const int planeSquared = (y - y0) * (y - y0) + (x - x0) * (x - x0);
  // From (0, 0, 0) to (3, 4, 12) the plane distance is 5 and the result 13. Adding planeSquared
  // directly below would skip this rounding and could change the last bits.
  const double plane = RoundToStoredReal(std::sqrt(static_cast<double>(planeSquared)));
  return RoundToStoredReal(std::sqrt(static_cast<double>((z - z0) * (z - z0)) + plane * plane));
}

void ShowDistances(ProgramState& state) {
  SelectSystem(state, SelectionPurpose::Distances);
  if (state.selectionStatus != SelectionStatus::CellChosen) return;
  ShowDistanceTable(state);
}

void ShowDistanceTable(ProgramState& state) {
  TextConsole& console = state.pc.console;
  ReadCellZ(state);
  // The loop below reuses cellX, cellY and cellZ, so the reference cell is copied first, after its
  // height is read.
  const int x0 = state.cellX, y0 = state.cellY, z0 = state.cellZ;
  ShowScreenHeader(state);

  SetTextColour(state, kLabelColour);
  console.GotoXY(13, 4);
  console.Write("Distance [light years] from chosen system ");
  SetTextColour(state, kReferenceColour);
  console.WriteLine(std::string{Digit(x0), Digit(y0), Digit(z0)});
  SetTextColour(state, kLabelColour);
  console.WriteLine("       0     1     2     3     4     5     6     7     8     9");
  for (int r = 0; r < kSectorSize; ++r) {
    console.GotoXY(2, 2 * r + 6);
    console.Write(std::string(1, Digit(r)));
  }

  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      state.cellX = x;
      state.cellY = y;
      state.workRecord = state.grid.At(x, y);
      if (!IsSystemPresent(state.grid, x, y)) continue;
      ReadCellZ(state);
      const double distance = SystemDistance(x0, y0, z0, x, y, state.cellZ);
      // Cell (3, 2) starts at column 24, row 10, beneath the heading digit in column 26; y = 9
      // lands on row 24, still on the screen.
      console.GotoXY(6 * x + 6, 2 * y + 6);
      SetTextColour(state, x == x0 && y == y0 ? kReferenceColour : kValueColour);
      console.Write(FormatFixed(distance, 4, 1));
    }
  }
  GetKey(state);
}

}  // namespace sw

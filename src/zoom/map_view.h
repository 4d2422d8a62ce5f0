// The surface map view of a world: the saved map picture with a grid or one of its 100 cells
// magnified, each printable.
#pragma once

#include <cstdint>
#include <vector>

namespace sw {

struct ProgramState;

// The zoom box: one of the 10 x 10 cells of 22 x 10 pixels of the map window, by its top left
// corner (x a multiple of 22 from 0 to 198, y a multiple of 10 from 0 to 90), and the saved
// pixels under it. MapView starts each run with the box at the top left cell.
struct ZoomBox {
  int x = 0;
  int y = 0;
  std::vector<std::uint8_t> picture;
};

inline constexpr int kZoomBoxWidth = 22, kZoomBoxHeight = 10;

// Moves the box with the arrow keys, showing it colour-shifted; ends on Enter or X, which it
// leaves in lastKey. The map window is the graphics window.
void ChooseZoomBox(ProgramState& state, ZoomBox& box);
// The cell under the box magnified ten times and smudged, printable with P.
void ShowZoomedBox(ProgramState& state, const ZoomBox& box);
// The surface map of the world being shown (the zoom screen's M).
void MapView(ProgramState& state);

}  // namespace sw

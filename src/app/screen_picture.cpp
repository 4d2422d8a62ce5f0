/*
 * Scales the screen image to the monitor picture by nearest-neighbour sampling, finds the whole
 * magnification for an area, and copies the state the picture depends on. Take fills either the
 * graphics fields or the text cells and resets the other group, so leftovers cannot make equal
 * screens compare unequal.
 */
#include "app/screen_picture.h"

#include <algorithm>

#include "platform/pc.h"

namespace sw {

RgbImage StretchToPicture(const RgbImage& screen) {
  RgbImage picture;
  picture.width = kPictureWidth;
  picture.height = kPictureHeight;
  picture.pixels.resize(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
  if (screen.width <= 0 || screen.height <= 0) return picture;
  if (screen.width == kPictureWidth) {
    // Columns map one to one: whole rows are copied.
    for (int row = 0; row < kPictureHeight; ++row) {
      // With 400 image rows, picture rows 2 and 3 both take row 2 (2000 / 960 and 2800 / 960).
      const int from = static_cast<int>((2LL * row + 1) * screen.height / (2LL * kPictureHeight));
      std::copy_n(screen.pixels.begin() + static_cast<std::ptrdiff_t>(from) * kPictureWidth,
                  kPictureWidth,
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * kPictureWidth);
    }
    return picture;
  }
  for (int row = 0; row < kPictureHeight; ++row) {
    const int from = static_cast<int>((2LL * row + 1) * screen.height / (2LL * kPictureHeight));
    for (int x = 0; x < kPictureWidth; ++x) {
      // Stays below screen.width: the last x gives 1279 * width / 1280.
      const int fromX = static_cast<int>((2LL * x + 1) * screen.width / (2LL * kPictureWidth));
      picture.pixels[static_cast<std::size_t>(row) * kPictureWidth + x] =
          screen.pixels[static_cast<std::size_t>(from) * screen.width + fromX];
    }
  }
  return picture;
}

int WholeFactor(int width, int height) {
  // 1920 x 1080 gives min(3, 2) = 2; an area smaller than the picture gives 0, raised to 1.
  return std::max(1, std::min(width / kPictureWidth, height / kPictureHeight));
}

void ScreenSnapshot::Take(const Pc& pc) {
  mode = pc.console.Mode();
  blink = false;
  if (pc.console.IsGraphics()) {
    palette = pc.console.Palette();
    background = pc.graphics.Background();
    pixels = pc.graphics.Pixels();
    cells = {};
    return;
  }
  palette = -1;
  background = -1;
  pixels = {};
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = pc.console.Cell(column, row);
      cells[static_cast<std::size_t>(row) * kTextColumns + column] = cell;
      // One blinking cell keeps this true for the rest of the scan, hence the reset at the start.
      blink = blink || cell.blink;
    }
  }
}

}  // namespace sw

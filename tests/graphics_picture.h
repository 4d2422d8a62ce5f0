// The graphics screen as a picture at its own size, 320 pixels wide, of all its rows or some:
// every pixel keeps its value 0..3 as the index of the colour that the monitor shows for it in
// the current mode and palette. The screens that tests pin are compared as such pictures
// (reference_picture.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/screen_image.h"

namespace sw::test {

using ScreenPixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// The colours of the pixel values 0..3 as the monitor shows them now.
inline std::vector<Rgb> GraphicsColours(const Pc& pc) {
  std::vector<Rgb> colours;
  for (int value = 0; value < 4; ++value) {
    colours.push_back(GraphicsColour(static_cast<int>(pc.console.Mode()), pc.console.Palette(),
                                     pc.graphics.Background(), value));
  }
  return colours;
}

// Rows firstRow..lastRow of the pixels, in those colours.
inline PaletteImage GraphicsPicture(const ScreenPixels& pixels, std::vector<Rgb> colours,
                                    int firstRow = 0, int lastRow = kScreenHeight - 1) {
  PaletteImage picture;
  picture.width = kScreenWidth;
  picture.height = lastRow - firstRow + 1;
  picture.palette = std::move(colours);
  picture.pixels.assign(pixels.begin() + static_cast<std::ptrdiff_t>(firstRow) * kScreenWidth,
                        pixels.begin() + static_cast<std::ptrdiff_t>(lastRow + 1) * kScreenWidth);
  return picture;
}

inline PaletteImage GraphicsPicture(const Pc& pc, int firstRow = 0,
                                    int lastRow = kScreenHeight - 1) {
  return GraphicsPicture(pc.graphics.Pixels(), GraphicsColours(pc), firstRow, lastRow);
}

}  // namespace sw::test

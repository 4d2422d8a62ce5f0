// The pictures of a sector as the program shows them: each page is taken from the screen at the
// key wait where a user would look at it, with the program's own operations leading there.
// Every page starts from a program just started at the given moment, so that the random
// strip symbols (dust clouds) come out the same as in a run that goes straight to that page.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/sector_operations.h"
#include "model/sector.h"
#include "platform/clock.h"
#include "platform/screen_image.h"

namespace sw::batch {

// The cell's two digits "XY".
std::string Digits(Cell cell);

// Text for HTML: markup characters as entities, every other byte that is no printable ASCII (the
// control codes, 127, the upper half of the code page) in UTF-8 as the screen shows it.
std::string HtmlEscape(std::string_view text);
// A slot number as two digits, "00" to "17".
std::string TwoDigits(int n);
// "YYYY-MM-DD".
std::string DateText(const DateTime& d);

// The rows 0 to 32 of the graphics screen: the system strip.
inline constexpr int kStripRows = 33;

// The screen image (640 x 400) at `scale` screen pixels per graphics pixel: 320 x 200 times the
// scale (scale 2 is the screen image itself).
// Palette images, and RGB images as well (a decoded screenshot).
template <class Image>
Image ScaleScreen(const Image& screen, int scale) {
  if (scale == 2) return screen;  // the screen image has two pixels per graphics pixel
  Image out;
  out.width = screen.width * scale / 2;
  out.height = screen.height * scale / 2;
  if constexpr (requires { screen.palette; }) out.palette = screen.palette;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  std::vector<int> sourceColumn(static_cast<std::size_t>(out.width));
  for (int x = 0; x < out.width; ++x) sourceColumn[static_cast<std::size_t>(x)] = x * 2 / scale;
  for (int y = 0; y < out.height; ++y) {
    auto* row = out.pixels.data() + static_cast<std::size_t>(y) * out.width;
    const int sy = y * 2 / scale;
    if (y > 0 && (y - 1) * 2 / scale == sy) {
      // The same source row as the row above.
      std::copy_n(row - out.width, out.width, row);
      continue;
    }
    const auto* in = screen.pixels.data() + static_cast<std::size_t>(sy) * screen.width;
    for (int x = 0; x < out.width; ++x) row[x] = in[sourceColumn[static_cast<std::size_t>(x)]];
  }
  return out;
}

// The top `rows` rows of the graphics screen in an image made by ScaleScreen.
template <class Image>
Image TopRows(const Image& scaled, int rows, int scale) {
  Image out;
  out.width = scaled.width;
  out.height = std::min(scaled.height, rows * scale);
  if constexpr (requires { scaled.palette; }) out.palette = scaled.palette;
  out.pixels.assign(scaled.pixels.begin(),
                    scaled.pixels.begin() + static_cast<std::ptrdiff_t>(out.width) * out.height);
  return out;
}

// The quick scan of the system selection (Z, Z, S): the chart with every system, at its wait.
PaletteImage ChartPage(const SectorGrid& grid, const DateTime& start);
// The map view (V) with the cursor moved by the arrow keys to each of the cells in turn (in the
// order given; empty cells are passed over): the screen at each of them.
std::vector<PaletteImage> MapViewPages(const SectorGrid& grid, const std::vector<Cell>& cells,
                                       const DateTime& start);
// The zoom screen of the system (Z, Z, the coordinates): one page per body, with its slot.
std::vector<std::pair<int, PaletteImage>> ZoomPages(const SectorGrid& grid, Cell cell,
                                                    const DateTime& start);
// The planetarium view of the system (Z, P, the coordinates) on the start's date.
PaletteImage OrbitMapPage(const SectorGrid& grid, Cell cell, const DateTime& start);

}  // namespace sw::batch

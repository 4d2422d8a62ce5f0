#include "batch/paper_pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/text_console.h"

namespace sw::batch {

int Luma(const Rgb& c) {
  return static_cast<int>(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
}

namespace {

// The colour of the same hue whose grey is `grey`: darkened towards black or lightened towards
// white in proportion, so that its channels keep their ratios to black or to white, and then half
// way to that grey itself, which keeps the grey and softens the screen's glare.
Rgb WithGrey(const Rgb& c, int grey) {
  const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  const auto channel = [&](std::uint8_t v) {
    double out;
    if (grey <= luma) {
      out = luma > 0 ? v * grey / luma : grey;
    } else {
      out = 255 - (255 - v) * (255 - grey) / (255 - luma);
    }
    out += (grey - out) / 2;
    return static_cast<std::uint8_t>(std::clamp(std::lround(out), 0L, 255L));
  };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

}  // namespace

std::vector<Rgb> PaperPalette(const std::vector<Rgb>& screenPalette) {
  std::vector<Rgb> paper{{255, 255, 255}};
  for (int v = 1; v < 4; ++v) {
    const Rgb screen = v < static_cast<int>(screenPalette.size()) ? screenPalette[v] : Rgb{};
    paper.push_back(WithGrey(screen, kPaperGreys[v]));
  }
  return paper;
}

std::vector<Rgb> ColourScreenPalette() {
  std::vector<Rgb> screen;
  for (int v = 0; v < 4; ++v) {
    screen.push_back(GraphicsColour(static_cast<int>(VideoMode::Graphics4Colour), 2, 0, v));
  }
  return screen;
}

std::vector<Rgb> ColourPaperPalette() {
  return PaperPalette(ColourScreenPalette());
}

PaletteImage PaperPicture(const PaletteImage& screen, const ScreenArea& area, int scale) {
  PaletteImage out;
  if (screen.width < 2 * (area.right + 1) || screen.height < 2 * (area.bottom + 1)) return out;
  out.palette = PaperPalette(screen.palette);
  out.width = area.Width() * scale;
  out.height = area.Height() * scale;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  // The screen image has two image pixels a graphics pixel: each graphics row of the area is read
  // once, widened to a row of the picture, and that row repeated `scale` times.
  for (int gy = 0; gy < area.Height(); ++gy) {
    const std::uint8_t* in =
        screen.pixels.data() + static_cast<std::size_t>(2 * (area.top + gy)) * screen.width;
    std::uint8_t* row = out.pixels.data() + static_cast<std::size_t>(gy * scale) * out.width;
    for (int gx = 0; gx < area.Width(); ++gx) {
      std::fill_n(row + gx * scale, scale, in[2 * (area.left + gx)]);
    }
    for (int k = 1; k < scale; ++k) std::copy_n(row, out.width, row + k * out.width);
  }
  return out;
}

}  // namespace sw::batch

// What a monitor shows of the Pc's screen: its pixels as colour numbers with the CGA colours of
// the current mode and palette, and as RGB pixels; and the characters of the screen as text.
// Shared by screenshots, the batch pictures and the front-ends (hosttools/png_file.h writes the
// pictures as files).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Pc;

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The 16 CGA colours.
Rgb CgaColour(int index);
// The RGB colour of graphics pixel value 0..3 in a graphics mode and palette (background for 0).
Rgb GraphicsColour(int mode, int palette, int background, int value);

struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row by row
};

// Pixels as colour numbers into a palette: the four colours of a graphics mode (0 the
// background) or the sixteen colours of the text mode.
struct PaletteImage {
  int width = 0, height = 0;
  std::vector<Rgb> palette;          // at most 256 colours
  std::vector<std::uint8_t> pixels;  // row by row, each an index into the palette
};

// Text mode: 640 x 400 (8 x 16 glyphs); graphics: 320 x 200 scaled by 2 to 640 x 400.
// blinkPhaseOn: whether blinking characters are drawn (screenshots use true).
PaletteImage RenderScreenPalette(const Pc& pc, bool blinkPhaseOn = true);
RgbImage RenderScreen(const Pc& pc, bool blinkPhaseOn = true);
// Each pixel in its palette colour.
RgbImage ToRgb(const PaletteImage& image);
// The characters of the screen as UTF-8 text, trailing blanks removed, a line per row.
std::string ScreenText(const Pc& pc);
// Code page 437 byte to Unicode code point, and that code point as UTF-8.
char32_t Cp437ToUnicode(std::uint8_t byte);
std::string Utf8(char32_t codePoint);
// A code page 437 text in UTF-8, every byte the character the screen shows for it: printable
// ASCII as it is, the control codes, 127 and the upper half as their pictures (1 a face, 127 a
// house, 130 "é"), 0 a space. AppendCp437 adds one byte's character to `out`.
void AppendCp437(std::string& out, std::uint8_t byte);
std::string Cp437Text(std::string_view text);

}  // namespace sw

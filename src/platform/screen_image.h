// What a monitor shows of the Pc's screen: RGB pixels in the CGA colours of the current mode and
// palette, and the characters of the screen as text. Shared by screenshots and the front-ends.
#pragma once

#include <cstdint>
#include <string>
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

// Text mode: 640 x 400 (8 x 16 glyphs); graphics: 320 x 200 scaled by 2 to 640 x 400.
// blinkPhaseOn: whether blinking characters are drawn (screenshots use true).
RgbImage RenderScreen(const Pc& pc, bool blinkPhaseOn = true);
// The characters of the screen as UTF-8 text, trailing blanks removed, a line per row.
std::string ScreenText(const Pc& pc);
// Code page 437 byte to Unicode code point, and that code point as UTF-8.
char32_t Cp437ToUnicode(std::uint8_t byte);
std::string Utf8(char32_t codePoint);

// Writes the image as a PNG file, whole or not at all; on failure `reason` (when given) says why.
bool WritePng(const std::string& path, const RgbImage& image, std::string* reason = nullptr);

}  // namespace sw

/*
 * Turns the console's state into pictures and text without changing the Pc. RenderScreenPalette
 * does the drawing, from the pixel store in a graphics mode and from cells and font in text mode,
 * and gives each pixel as a palette index; RenderScreen passes that through ToRgb. ScreenText
 * reads the characters instead and converts them from code page 437 to Unicode to UTF-8, the same
 * path that Cp437Text uses for strings.
 */
#include "platform/screen_image.h"

#include <algorithm>

#include "platform/cga_colours.h"
#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/pc.h"

namespace sw {

namespace {

constexpr int kImageWidth = 640;
constexpr int kImageHeight = 400;

}  // namespace

Rgb CgaColour(int index) {
  static constexpr Rgb kColours[16] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
  };
  // Only the low four bits count, so index 17 gives colour 1 and no index leaves the table.
  return kColours[index & 15];
}

Rgb GraphicsColour(int mode, int palette, int background, int value) {
  value &= 3;
  if (value == 0) return CgaColour(background);
  // Palettes 0 and 2 are green, red, brown (yellow when bright); 1 and 3 cyan, magenta, grey
  // (white when bright); 2 and 3 are the bright ones. With the colour burst off (mode 5) a colour
  // monitor shows cyan, red and grey whichever set is chosen; the brightness still follows the
  // palette number.
  bool bright = palette >= 2;
  static constexpr int kSets[3][3] = {{cga::kGreen, cga::kRed, cga::kBrown},
                                      {cga::kCyan, cga::kMagenta, cga::kLightGrey},
                                      {cga::kCyan, cga::kRed, cga::kLightGrey}};
  // The low bit picks the set and 2 or more the brightness: palette 3 with value 2 takes set 1,
  // entry 1, magenta, and adds kBright.
  int set = mode == static_cast<int>(VideoMode::GraphicsMono) ? 2 : (palette & 1);
  return CgaColour(kSets[set][value - 1] + (bright ? cga::kBright : 0));
}

PaletteImage RenderScreenPalette(const Pc& pc, bool blinkPhaseOn) {
  PaletteImage image;
  image.width = kImageWidth;
  image.height = kImageHeight;
  image.pixels.resize(static_cast<std::size_t>(kImageWidth) * kImageHeight);
  const TextConsole& console = pc.console;
  if (console.IsGraphics()) {
    // Entries are pushed in the order of the pixel values, so a stored value serves directly as
    // its palette index.
    for (int v = 0; v < 4; ++v) {
      image.palette.push_back(GraphicsColour(static_cast<int>(console.Mode()), console.Palette(),
                                             pc.graphics.Background(), v));
    }
    // Every graphics pixel is two image pixels wide and two high.
    const auto& pixels = pc.graphics.Pixels();
    for (int sy = 0; sy < kScreenHeight; ++sy) {
      // Screen row 10 becomes image row 20, and the copy after the inner loop repeats it as row
      // 21.
      std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(2 * sy) * kImageWidth;
      const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(sy) * kScreenWidth;
      for (int sx = 0; sx < kScreenWidth; ++sx) {
        const std::uint8_t value = in[sx] & 3;
        row[2 * sx] = value;
        row[2 * sx + 1] = value;
      }
      std::copy_n(row, kImageWidth, row + kImageWidth);
    }
    return image;
  }
  for (int c = 0; c < 16; ++c) image.palette.push_back(CgaColour(c));
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = console.Cell(column, row);
      const auto fg = static_cast<std::uint8_t>(cell.colour & 15);
      const auto bg = static_cast<std::uint8_t>(cell.background & 15);
      // In the off phase a blinking cell is still painted, wholly in its background colour.
      const bool show = !cell.blink || blinkPhaseOn;
      const auto& glyph = kFont8x16[cell.character];
      for (int y = 0; y < 16; ++y) {
        // Start of one glyph line: for column 2, row 1 and y = 3 it is (16 + 3) * 640 + 16 =
        // 12176.
        std::uint8_t* out =
            image.pixels.data() + static_cast<std::size_t>(row * 16 + y) * kImageWidth + column * 8;
        // Bit 7 of a glyph byte is the leftmost pixel.
        for (int x = 0; x < 8; ++x) out[x] = show && (glyph[y] & (0x80 >> x)) != 0 ? fg : bg;
      }
    }
  }
  return image;
}

RgbImage ToRgb(const PaletteImage& image) {
  RgbImage rgb;
  rgb.width = image.width;
  rgb.height = image.height;
  rgb.pixels.resize(image.pixels.size());
  // Sized for every value a pixel byte can hold: an index beyond the image's own palette gives
  // black instead of reading outside the array.
  Rgb palette[256] = {};
  std::copy_n(image.palette.begin(), std::min<std::size_t>(image.palette.size(), 256), palette);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) rgb.pixels[i] = palette[image.pixels[i]];
  return rgb;
}

RgbImage RenderScreen(const Pc& pc, bool blinkPhaseOn) {
  return ToRgb(RenderScreenPalette(pc, blinkPhaseOn));
}

std::string ScreenText(const Pc& pc) {
  const TextConsole& console = pc.console;
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    // Counted in bytes of UTF-8, not columns: "A", "é" and trailing spaces give 3, since "é" takes
    // two bytes.
    std::size_t keep = 0;  // length up to the last character that is not blank
    for (int column = 0; column < console.Columns(); ++column) {
      std::uint8_t byte = console.IsGraphics() ? console.GraphicsTextCell(column, row)
                                               : console.Cell(column, row).character;
      line += Utf8(Cp437ToUnicode(byte));
      // Bytes 0 and 255 look blank too. Blanks before a later visible character are kept, because
      // keep then jumps past them.
      if (byte != ' ' && byte != 0 && byte != 255) keep = line.size();
    }
    line.resize(keep);
    text += line;
    text += '\n';
  }
  return text;
}

char32_t Cp437ToUnicode(std::uint8_t byte) {
  return kCp437Unicode[byte];
}

void AppendCp437(std::string& out, std::uint8_t byte) {
  if (byte >= 32 && byte < 127) {
    out += static_cast<char>(byte);
  } else {
    out += Utf8(Cp437ToUnicode(byte));
  }
}

std::string Cp437Text(std::string_view text) {
  std::string out;
  // A lower bound only, as characters outside ASCII take more than one byte.
  out.reserve(text.size());
  for (const char ch : text) AppendCp437(out, static_cast<std::uint8_t>(ch));
  return out;
}

// The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3 A9, and
// U+2588 becomes E2 96 88.
std::string Utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace sw

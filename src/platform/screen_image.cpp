#include "platform/screen_image.h"

#include "platform/cga_colours.h"
#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/pc.h"
#include "platform/whole_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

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
  int set = mode == static_cast<int>(VideoMode::GraphicsMono) ? 2 : (palette & 1);
  return CgaColour(kSets[set][value - 1] + (bright ? cga::kBright : 0));
}

RgbImage RenderScreen(const Pc& pc, bool blinkPhaseOn) {
  RgbImage image;
  image.width = kImageWidth;
  image.height = kImageHeight;
  image.pixels.resize(static_cast<std::size_t>(kImageWidth) * kImageHeight);
  const TextConsole& console = pc.console;
  if (console.IsGraphics()) {
    Rgb colours[4];
    for (int v = 0; v < 4; ++v) {
      colours[v] = GraphicsColour(static_cast<int>(console.Mode()), console.Palette(),
                                  pc.graphics.Background(), v);
    }
    const auto& pixels = pc.graphics.Pixels();
    for (int y = 0; y < kImageHeight; ++y) {
      for (int x = 0; x < kImageWidth; ++x) {
        image.pixels[y * kImageWidth + x] = colours[pixels[(y / 2) * kScreenWidth + x / 2] & 3];
      }
    }
    return image;
  }
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = console.Cell(column, row);
      Rgb fg = CgaColour(cell.colour), bg = CgaColour(cell.background);
      bool show = !cell.blink || blinkPhaseOn;
      const auto& glyph = kFont8x16[cell.character];
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          bool on = show && (glyph[y] & (0x80 >> x)) != 0;
          image.pixels[(row * 16 + y) * kImageWidth + column * 8 + x] = on ? fg : bg;
        }
      }
    }
  }
  return image;
}

std::string ScreenText(const Pc& pc) {
  const TextConsole& console = pc.console;
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    std::size_t keep = 0;  // length up to the last character that is not blank
    for (int column = 0; column < console.Columns(); ++column) {
      std::uint8_t byte = console.IsGraphics() ? console.GraphicsTextCell(column, row)
                                               : console.Cell(column, row).character;
      line += Utf8(Cp437ToUnicode(byte));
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

bool WritePng(const std::string& path, const RgbImage& image, std::string* reason) {
  static_assert(sizeof(Rgb) == 3, "pixels are packed RGB triples");
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return false;
  }
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 3, image.pixels.data(),
                             image.width * 3) == 0) {
    if (reason != nullptr) *reason = "cannot encode the image";
    return false;
  }
  std::string why;
  if (WriteWholeFile(path, png, why)) return true;
  if (reason != nullptr) *reason = why;
  return false;
}

}  // namespace sw

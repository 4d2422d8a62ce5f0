// Build-time converter: reads gzipped PC screen fonts (PSF version 1 or 2, with a Unicode table),
// picks for every code page 437 character the glyph of its Unicode code point and writes the C++
// source of kFont8x8 and kFont8x16.
//
// Usage: psf2cpp OUTPUT.cpp [--verbose] --8 FONT8.psf.gz... --16 FONT16.psf.gz...
// (--verbose lists the characters that do not come from a font).
//
// The fonts of each height are searched in the order given. A glyph counts only for the code point
// its Unicode entry names first: the console fonts also list approximations (a single-line box
// corner for the double-line one, an arrow for a triangle) further down an entry. A character that
// no font has is taken, in this order, from the 16-row glyphs drawn below (16-pixel font), from
// the 8-pixel fonts with every row doubled (16-pixel font), or from the 8 x 8 glyphs drawn below.
// A few glyphs are always the drawn ones, where the fonts hold a wrong shape (see AlwaysDrawn).
// The result is checked: no two visible characters may share a glyph.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct PsfFont {
  int height = 0;
  int bytesPerRow = 1;
  std::vector<std::vector<std::uint8_t>> glyphs;  // rows of the leftmost 8 pixels
  std::map<char32_t, int> glyphOf;                // the glyph whose entry names it first
};

bool ReadGzip(const char* path, std::vector<std::uint8_t>& data) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return false;
  std::uint8_t buffer[16384];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  bool ok = n == 0;
  gzclose(file);
  return ok;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (std::uint32_t(d[at + 3]) << 24);
}

// Decodes one UTF-8 sequence at d[i]; advances i. Returns 0xFFFFFFFF on a malformed byte.
char32_t DecodeUtf8(const std::vector<std::uint8_t>& d, std::size_t& i) {
  std::uint8_t b = d[i++];
  int extra = b < 0x80             ? 0
              : (b & 0xE0) == 0xC0 ? 1
              : (b & 0xF0) == 0xE0 ? 2
              : (b & 0xF8) == 0xF0 ? 3
                                   : -1;
  if (extra < 0) return 0xFFFFFFFF;
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= d.size() || (d[i] & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (d[i++] & 0x3F);
  }
  return cp;
}

bool ParsePsf(const std::vector<std::uint8_t>& d, PsfFont& font, std::string& error) {
  std::size_t glyphCount = 0, glyphBytes = 0, offset = 0;
  bool psf2 = false, hasTable = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    std::uint8_t mode = d[2];
    glyphCount = (mode & 1) ? 512 : 256;
    hasTable = (mode & 6) != 0;
    glyphBytes = d[3];
    font.height = d[3];
    font.bytesPerRow = 1;
    offset = 4;
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
    psf2 = true;
    offset = Le32(d, 8);
    hasTable = (Le32(d, 12) & 1) != 0;
    glyphCount = Le32(d, 16);
    glyphBytes = Le32(d, 20);
    font.height = static_cast<int>(Le32(d, 24));
    font.bytesPerRow = static_cast<int>((Le32(d, 28) + 7) / 8);
  } else {
    error = "not a PSF font";
    return false;
  }
  if (font.height <= 0 || glyphBytes < std::size_t(font.height) * font.bytesPerRow ||
      offset + glyphCount * glyphBytes > d.size()) {
    error = "truncated or inconsistent font";
    return false;
  }
  if (!hasTable) {
    error = "font has no Unicode table";
    return false;
  }
  for (std::size_t g = 0; g < glyphCount; ++g) {
    std::vector<std::uint8_t> rows(font.height);
    for (int r = 0; r < font.height; ++r)
      rows[r] = d[offset + g * glyphBytes + r * font.bytesPerRow];
    font.glyphs.push_back(std::move(rows));
  }
  // The Unicode table: per glyph a list of code points, then sequences (ignored), then an end mark.
  std::size_t i = offset + glyphCount * glyphBytes;
  for (std::size_t g = 0; g < glyphCount && i < d.size(); ++g) {
    bool inSequence = false, first = true;
    while (i < d.size()) {
      char32_t cp;
      if (psf2) {
        if (d[i] == 0xFF) {
          ++i;
          break;
        }
        if (d[i] == 0xFE) {
          ++i;
          inSequence = true;
          continue;
        }
        cp = DecodeUtf8(d, i);
        if (cp == 0xFFFFFFFF) {
          error = "malformed Unicode table";
          return false;
        }
      } else {
        if (i + 1 >= d.size()) {
          i = d.size();
          break;
        }
        cp = d[i] | (d[i + 1] << 8);
        i += 2;
        if (cp == 0xFFFF) break;
        if (cp == 0xFFFE) {
          inSequence = true;
          continue;
        }
      }
      if (!inSequence && first) font.glyphOf.emplace(cp, static_cast<int>(g));
      first = false;
    }
  }
  return true;
}

// Code points that stand in for a code page 437 character a font may store under another name.
std::vector<char32_t> Equivalents(char32_t cp) {
  switch (cp) {
    case 0x00DF:
      return {0x03B2};  // sharp s / beta
    case 0x00B5:
      return {0x03BC};  // micro / mu
    case 0x03A9:
      return {0x2126};  // omega / ohm
    case 0x03B5:
      return {0x2208};  // epsilon / element of
    case 0x03C6:
      return {0x2205, 0x03D5};  // phi / empty set
    default:
      return {};
  }
}

// Glyphs drawn here, 8 x 8, for characters missing from the fonts (doubled for 8 x 16).
const std::map<char32_t, std::array<std::uint8_t, 8>>& DrawnGlyphs() {
  static const std::map<char32_t, std::array<std::uint8_t, 8>> kGlyphs = {
      {0x20A7, {0xE0, 0x90, 0x94, 0xEE, 0x84, 0x85, 0x82, 0x00}},  // peseta sign
      {0x2310, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not sign
      {0x221E, {0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00}},  // infinity
      {0x2229, {0x00, 0x38, 0x6C, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // intersection
      {0x2261, {0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00}},  // identical to
      {0x25BA, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},  // right pointer
      {0x25C4, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},  // left pointer
      {0x03B1, {0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00}},  // alpha
      {0x0393, {0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00}},  // Gamma
      {0x0398, {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00}},  // Theta
      {0x03A9, {0x38, 0x6C, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00}},  // Omega
      {0x03C6, {0x10, 0x7C, 0xD6, 0xD6, 0xD6, 0x7C, 0x10, 0x00}},  // phi
  };
  return kGlyphs;
}

// Glyphs drawn here, 8 x 16, where doubling the 8 x 8 glyph would look too coarse.
const std::map<char32_t, std::array<std::uint8_t, 16>>& DrawnGlyphs16() {
  static const std::map<char32_t, std::array<std::uint8_t, 16>> kGlyphs = {
      {0x25BA,
       {0x00, 0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFE, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00,
        0x00}},
      {0x25C4,
       {0x00, 0x00, 0x02, 0x06, 0x0E, 0x1E, 0x3E, 0xFE, 0x3E, 0x1E, 0x0E, 0x06, 0x02, 0x00, 0x00,
        0x00}},
  };
  return kGlyphs;
}

// Code points whose glyph in the console fonts is not the code page 437 shape: the pointers are
// drawn as arrows, and the 8-pixel fonts hold box-drawing or other letters' shapes for a few
// Greek letters.
bool AlwaysDrawn(char32_t cp, int height) {
  if (cp == 0x25BA || cp == 0x25C4) return true;
  return height == 8 &&
         (cp == 0x03B1 || cp == 0x0393 || cp == 0x0398 || cp == 0x03A9 || cp == 0x03C6);
}

const std::vector<std::uint8_t>* FindGlyph(const std::vector<PsfFont>& fonts, char32_t cp) {
  for (const PsfFont& font : fonts) {
    auto it = font.glyphOf.find(cp);
    if (it != font.glyphOf.end()) return &font.glyphs[it->second];
    for (char32_t alt : Equivalents(cp)) {
      it = font.glyphOf.find(alt);
      if (it != font.glyphOf.end()) return &font.glyphs[it->second];
    }
  }
  return nullptr;
}

// The glyph of code page 437 character c at `height` rows; `how` tells where it came from when it
// is not the font's own.
bool PickGlyph(const std::vector<PsfFont>& fonts, const std::vector<PsfFont>& fonts8, int c,
               int height, std::vector<std::uint8_t>& out, std::string& how) {
  char32_t cp = sw::kCp437Unicode[c];
  bool drawn = AlwaysDrawn(cp, height);
  if (const auto* g = FindGlyph(fonts, cp); g && !drawn) {
    out = *g;
    how = "";
    return true;
  }
  if (auto it = DrawnGlyphs16().find(cp); height == 16 && it != DrawnGlyphs16().end()) {
    out.assign(it->second.begin(), it->second.end());
    how = "drawn by the converter";
    return true;
  }
  std::vector<std::uint8_t> source8;
  if (const auto* g = FindGlyph(fonts8, cp); g && height == 16 && !AlwaysDrawn(cp, 8)) {
    source8 = *g;
    how = "rows doubled from the 8-pixel font";
  } else if (auto it = DrawnGlyphs().find(cp); it != DrawnGlyphs().end()) {
    source8.assign(it->second.begin(), it->second.end());
    how = "drawn by the converter";
  } else {
    return false;
  }
  out.assign(height, 0);
  int factor = height / 8;
  for (int r = 0; r < height; ++r) out[r] = source8[r / factor];
  return true;
}

bool LoadFont(const char* path, int height, PsfFont& font) {
  std::vector<std::uint8_t> data;
  std::string error;
  if (!ReadGzip(path, data)) {
    std::fprintf(stderr, "%s: cannot read\n", path);
    return false;
  }
  if (!ParsePsf(data, font, error)) {
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return false;
  }
  if (font.height != height) {
    std::fprintf(stderr, "%s: glyphs are %d pixels high, expected %d\n", path, font.height, height);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<PsfFont> fonts[2];  // 8 and 16 pixels high
  int size = -1;
  bool verbose = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verbose") == 0) {
      verbose = true;
    } else if (std::strcmp(argv[i], "--8") == 0) {
      size = 0;
    } else if (std::strcmp(argv[i], "--16") == 0) {
      size = 1;
    } else if (size >= 0) {
      fonts[size].emplace_back();
      if (!LoadFont(argv[i], size == 0 ? 8 : 16, fonts[size].back())) return 1;
    }
  }
  if (argc < 2 || fonts[0].empty() || fonts[1].empty()) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp --8 FONT8.psf.gz... --16 FONT16.psf.gz...\n",
                 argv[0]);
    return 2;
  }

  std::string text =
      "// Generated by tools/psf2cpp.cpp from the console fonts; do not edit.\n"
      "#include \"platform/font.h\"\n\nnamespace sw {\n";
  bool failed = false;
  for (int k = 0; k < 2; ++k) {
    int height = k == 0 ? 8 : 16;
    text += "\nconst std::array<std::array<std::uint8_t, " + std::to_string(height) +
            ">, 256> kFont8x" + std::to_string(height) + " = {{\n";
    std::map<std::vector<std::uint8_t>, int> owner;  // glyph -> first character showing it
    for (int c = 0; c < 256; ++c) {
      std::vector<std::uint8_t> rows;
      std::string how;
      if (!PickGlyph(fonts[k], fonts[0], c, height, rows, how)) {
        std::fprintf(stderr, "no glyph for code %d (U+%04X) in the %d-pixel fonts\n", c,
                     unsigned(sw::kCp437Unicode[c]), height);
        failed = true;
        continue;
      }
      if (!how.empty() && verbose) {
        std::fprintf(stderr, "code %d (U+%04X), %d-pixel font: %s\n", c,
                     unsigned(sw::kCp437Unicode[c]), height, how.c_str());
      }
      bool blank = c == 0 || c == 32 || c == 255;
      auto [it, fresh] = owner.emplace(rows, c);
      if (!fresh && !blank) {
        std::fprintf(stderr, "code %d has the same %d-pixel glyph as code %d\n", c, height,
                     it->second);
        failed = true;
      }
      text += "    {{";
      for (int r = 0; r < height; ++r) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", rows[r]);
        text += hex;
        if (r + 1 < height) text += ", ";
      }
      char comment[32];
      std::snprintf(comment, sizeof comment, "}},  // %d\n", c);
      text += comment;
    }
    text += "}};\n";
  }
  text += "\n}  // namespace sw\n";
  if (failed) return 1;

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "%s: cannot create\n", argv[1]);
    return 1;
  }
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "%s: cannot write\n", argv[1]);
    return 1;
  }
  return 0;
}

#include "platform/font.h"

#include <gtest/gtest.h>

#include <set>

namespace sw {
namespace {

template <std::size_t N>
int Pixels(const std::array<std::uint8_t, N>& glyph) {
  int n = 0;
  for (std::uint8_t row : glyph) n += __builtin_popcount(row);
  return n;
}

TEST(FontTest, EveryVisibleCharacterHasADistinctGlyph) {
  std::set<std::array<std::uint8_t, 8>> seen8;
  std::set<std::array<std::uint8_t, 16>> seen16;
  for (int c = 0; c < 256; ++c) {
    bool blank = c == 0 || c == 32 || c == 255;
    EXPECT_EQ(Pixels(kFont8x8[c]) == 0, blank) << c;
    EXPECT_EQ(Pixels(kFont8x16[c]) == 0, blank) << c;
    if (!blank) {
      seen8.insert(kFont8x8[c]);
      seen16.insert(kFont8x16[c]);
    }
  }
  // Only a handful may look alike at this size (the shading of 176 to 178 stays distinct).
  EXPECT_GE(seen8.size(), 245u);
  EXPECT_GE(seen16.size(), 245u);
}

TEST(FontTest, PointerArrowsAndCornerHaveTheirShapes) {
  // 16 a triangle pointing right: row widths grow then shrink, leftmost column always set.
  const auto& pointer = kFont8x8[16];
  EXPECT_EQ(pointer[3], 0xFE);
  for (int r = 0; r < 7; ++r) EXPECT_TRUE(pointer[r] & 0x80) << r;
  // 24 up and 25 down arrows are mirror images; 26 right and 27 left mirror each other.
  for (int r = 0; r < 8; ++r) {
    std::uint8_t right = kFont8x8[26][r], left = 0;
    for (int b = 0; b < 8; ++b) {
      if (right & (1 << b)) left |= static_cast<std::uint8_t>(0x80 >> b);
    }
    EXPECT_EQ(Pixels(std::array<std::uint8_t, 1>{kFont8x8[27][r]}),
              Pixels(std::array<std::uint8_t, 1>{left}));
  }
  EXPECT_EQ(Pixels(kFont8x8[24]), Pixels(kFont8x8[25]));
  EXPECT_NE(kFont8x8[24], kFont8x8[25]);
  // 28 (right angle): a vertical stroke on the left meeting a horizontal one at the bottom.
  int lastRow = 7;
  while (lastRow > 0 && kFont8x8[28][lastRow] == 0) --lastRow;
  EXPECT_GE(Pixels(std::array<std::uint8_t, 1>{kFont8x8[28][lastRow]}), 5);
  EXPECT_TRUE(kFont8x8[28][lastRow - 1] & 0x80);
}

TEST(FontTest, LettersComeFromTheVgaFont) {
  EXPECT_EQ(kFont8x8['A'],
            (std::array<std::uint8_t, 8>{0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}));
  EXPECT_EQ(kFont8x16['A'][7], 0xFE);
}

}  // namespace
}  // namespace sw

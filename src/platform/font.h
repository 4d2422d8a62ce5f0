// Bitmap fonts of code page 437: 8 x 8 for the graphics screen, 8 x 16 for the text mode.
#pragma once

#include <array>
#include <cstdint>

namespace sw {

// Row r of character c: byte kFont8x8[c][r], most significant bit leftmost.
extern const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8;
extern const std::array<std::array<std::uint8_t, 16>, 256> kFont8x16;

}  // namespace sw

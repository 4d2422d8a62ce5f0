// Pictures as PNG files, for screenshots, the batch pictures and the tests.
#pragma once

#include <optional>
#include <string>

#include "platform/screen_image.h"

namespace sw {

// Writes a palette PNG file, whole or not at all: 2 bits a pixel for up to 4 colours, 4 for up to
// 16, 8 for more. False for an image whose sizes do not match its pixels or whose pixels lie
// outside its palette, and when the file cannot be written; `reason` (when given) says why.
bool WritePng(const std::string& path, const PaletteImage& image, std::string* reason = nullptr);
// The pixels of a PNG file as RGB (any colour type; alpha is dropped); nothing when it cannot
// be read or decoded.
std::optional<RgbImage> ReadPng(const std::string& path);

}  // namespace sw

// Screens pinned by a hash of their pixels. A screen is pinned once it has been looked at and
// judged right; after a change that is meant to alter it, run the test with STELLWRIGHT_SHOTS
// set to a folder: the test then writes the screens there as PNG files to look at, and its
// failure message gives each new hash to pin.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosttools/png_file.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/screen_image.h"

namespace sw::test {

// FNV-1a over the screen rows firstRow..lastRow (the whole screen by default).
inline std::uint64_t Fnv1a(const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& pixels,
                           int firstRow = 0, int lastRow = kScreenHeight - 1) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = static_cast<std::size_t>(firstRow) * kScreenWidth;
       i < static_cast<std::size_t>(lastRow + 1) * kScreenWidth; ++i) {
    hash ^= pixels[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// The hash of the whole graphics screen; with STELLWRIGHT_SHOTS set, also writes what the
// monitor shows into that folder as NAME.png.
inline std::uint64_t PinnedScreenHash(const Pc& pc, const std::string& name) {
  if (const char* folder = std::getenv("STELLWRIGHT_SHOTS"); folder != nullptr) {
    WritePng(std::string(folder) + "/" + name + ".png", RenderScreenPalette(pc));
  }
  return Fnv1a(pc.graphics.Pixels());
}

// A hash as it is pinned in the tests' tables.
inline std::string HashText(std::uint64_t hash) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace sw::test

// PNG files compared by their decoded pixels: the bytes of a file depend on the encoder and its
// settings, its pixels are what a viewer shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hosttools/png_file.h"

namespace sw::png_pixels {

// The file's pixels; an empty image (and a failure) when it cannot be read.
inline RgbImage DecodedPng(const std::string& path) {
  std::optional<RgbImage> image = ReadPng(path);
  if (!image) {
    ADD_FAILURE() << "cannot decode " << path;
    return {};
  }
  return *image;
}

// The same sizes and every pixel the same; otherwise where the first difference is.
inline ::testing::AssertionResult SamePixels(const RgbImage& actual, const RgbImage& expected) {
  if (actual.width != expected.width || actual.height != expected.height ||
      actual.pixels.size() != expected.pixels.size()) {
    return ::testing::AssertionFailure()
           << actual.width << " x " << actual.height << " pixels, not " << expected.width << " x "
           << expected.height;
  }
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    const Rgb a = actual.pixels[i], e = expected.pixels[i];
    if (a != e) {
      return ::testing::AssertionFailure()
             << "pixel (" << i % static_cast<std::size_t>(actual.width) << ", "
             << i / static_cast<std::size_t>(actual.width) << ") is " << +a.r << "," << +a.g << ","
             << +a.b << ", not " << +e.r << "," << +e.g << "," << +e.b;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace sw::png_pixels

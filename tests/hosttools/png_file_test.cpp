/*
 * Writes palette images to PNG files in a scratch folder, checks their header bytes directly, then
 * decodes them and compares the result with the colours the palette gives. Looking at the raw
 * bytes as well keeps a writer and reader that agree only with each other from passing. The second
 * test covers what must be refused, in writing and in reading.
 */
#include "hosttools/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scratch_folder.h"

namespace sw {
namespace {

TEST(PngFileTest, WritesPalettePngsThatDecodeToTheirPixels) {
  const ScratchFolder folder{"sw_shot"};
  const std::string path = folder / "shot.png";
  struct Case {
    int width, height, colours, bits;
  } cases[] = {{5, 3, 2, 2}, {7, 2, 4, 2}, {3, 5, 16, 4}, {640, 400, 4, 2}, {11, 4, 200, 8}};
  for (const Case& c : cases) {
    PaletteImage image;
    image.width = c.width;
    image.height = c.height;
    for (int i = 0; i < c.colours; ++i) {
      image.palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                               static_cast<std::uint8_t>(i * 7)});
    }
    for (int i = 0; i < c.width * c.height; ++i) {
      image.pixels.push_back(static_cast<std::uint8_t>((i * 7 + i / c.width) % c.colours));
    }
    ASSERT_TRUE(WritePng(path, image)) << c.colours;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Bytes 24 and 25 are indexed below, so a shorter file must end the test here.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes[24], c.bits) << c.colours;  // bit depth
    EXPECT_EQ(bytes[25], 3) << c.colours;       // colour type: palette
    const std::optional<RgbImage> decoded = ReadPng(path);
    ASSERT_TRUE(decoded) << c.colours;
    EXPECT_EQ(decoded->width, c.width);
    EXPECT_EQ(decoded->height, c.height);
    EXPECT_EQ(decoded->pixels, ToRgb(image).pixels) << c.colours;
  }
  std::filesystem::remove(path);
}

TEST(PngFileTest, RefusesImagesItCannotWrite) {
  const ScratchFolder folder{"sw_bad_png"};
  const std::string path = folder / "bad.png";
  EXPECT_FALSE(WritePng(path, PaletteImage{}));
  EXPECT_FALSE(WritePng(path, PaletteImage{2, 1, {{0, 0, 0}, {1, 1, 1}}, {0, 2}}));  // no colour 2
  EXPECT_FALSE(WritePng(path, PaletteImage{2, 1, {}, {0, 0}}));                      // no palette
  EXPECT_FALSE(WritePng(path, PaletteImage{2, 2, {{0, 0, 0}}, {0, 0}}));             // too few
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", PaletteImage{1, 1, {{0, 0, 0}}, {0}}));
  // The refused writes left nothing behind, so this reads a path with no file.
  EXPECT_FALSE(ReadPng(path));
  { std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\nnot really"; }
  EXPECT_FALSE(ReadPng(path));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace sw

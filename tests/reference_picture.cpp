/*
 * Compares a palette picture with its stored PNG and builds a failure message that says what
 * differs and where to look. MatchesReference first refuses palettes with repeated colours, then
 * either overwrites the reference and succeeds, or reads it and compares colours. A mismatch, a
 * different size and a missing reference all go on to the same end, where the picture is saved; a
 * difference picture is added when the sizes agree.
 */
#include "reference_picture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "hosttools/png_file.h"

namespace sw::test {
namespace {

// The name comes without its extension, and the same name is used for the files in the folder of
// failed screens.
std::string ReferencePath(const std::string& name) {
  return std::string(STELLWRIGHT_TEST_DATA_DIR) + "/screens/" + name + ".png";
}

// Exactly "1" turns updating on; an empty value, "0" or "yes" does not. The variable is read at
// each call, so a test can change it while running.
bool UpdatingReferences() {
  const char* update = std::getenv("STELLWRIGHT_UPDATE_REFERENCES");
  return update != nullptr && std::string(update) == "1";
}

// The folder of failed screens, made when missing.
std::string FailedScreensFolder() {
  const char* chosen = std::getenv("STELLWRIGHT_FAILED_SCREENS");
  // An empty variable counts as unset and gives the folder fixed at build time.
  const std::string folder =
      chosen != nullptr && *chosen != '\0' ? chosen : STELLWRIGHT_FAILED_SCREENS_DIR;
  // With an error code the call reports failure without throwing, so the comparison can still
  // deliver its message, which says whether each picture was written.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

std::string Colour(const Rgb& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The set drops repeats, so the sizes agree only if no colour occurs twice: four entries with two
// alike give 3 and fail. Entries that no pixel uses count too.
bool ColoursAreDistinct(const std::vector<Rgb>& palette) {
  std::set<std::tuple<int, int, int>> seen;
  for (const Rgb& c : palette) seen.emplace(c.r, c.g, c.b);
  return seen.size() == palette.size();
}

// The reference dimmed to a third, the pixels that differ in red; the same size as both.
PaletteImage Difference(const PaletteImage& picture, const RgbImage& actual,
                        const RgbImage& reference) {
  PaletteImage difference;
  difference.width = picture.width;
  difference.height = picture.height;
  // Each dimmed colour keeps its index, so pixel values can be copied as they are. No component
  // exceeds 255 / 3 = 85, which keeps the red below unmistakable.
  for (const Rgb& c : picture.palette) {
    difference.palette.push_back({static_cast<std::uint8_t>(c.r / 3),
                                  static_cast<std::uint8_t>(c.g / 3),
                                  static_cast<std::uint8_t>(c.b / 3)});
  }
  // Red takes the next free index, 4 after a palette of four. The index fits its byte for palettes
  // of up to 255 colours.
  const auto red = static_cast<std::uint8_t>(difference.palette.size());
  difference.palette.push_back({255, 0, 0});
  // Where the colours agree, the picture's own value also stands for the reference's pixel. All
  // three pixel lists must be equally long, which the caller ensures by comparing sizes first.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    difference.pixels.push_back(actual.pixels[i] == reference.pixels[i] ? picture.pixels[i] : red);
  }
  return difference;
}

}  // namespace

::testing::AssertionResult MatchesReference(const PaletteImage& picture, const std::string& name) {
  // Pixels are compared by their colours: only distinct colours keep every value apart.
  if (!ColoursAreDistinct(picture.palette)) {
    return ::testing::AssertionFailure()
           << name << ": two pixel values share a colour, so the picture cannot pin them";
  }
  const std::string referencePath = ReferencePath(name);
  // Returns before any comparison, so an update run succeeds with whatever is drawn, provided the
  // file can be written.
  if (UpdatingReferences()) {
    std::string reason;
    if (!WritePng(referencePath, picture, &reason)) {
      return ::testing::AssertionFailure() << "cannot write " << referencePath << ": " << reason;
    }
    std::cout << "wrote the reference " << referencePath << ": look at it before committing it\n";
    return ::testing::AssertionSuccess();
  }

  // Both sides become plain colours, so the order of the palette in the file does not matter.
  const RgbImage actual = ToRgb(picture);
  const std::optional<RgbImage> reference = ReadPng(referencePath);
  std::ostringstream what;
  // Stays false when there is no reference or its size differs; Difference could not index both
  // pictures then.
  bool sameSize = false;
  if (!reference) {
    what << "there is no reference " << referencePath;
  } else if (reference->width != actual.width || reference->height != actual.height) {
    what << "the reference " << referencePath << " is " << reference->width << " x "
         << reference->height << " pixels, the picture " << actual.width << " x " << actual.height;
  } else {
    sameSize = true;
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
      // The counter is tested before it grows, so the index is kept for the first mismatch alone.
      if (actual.pixels[i] != reference->pixels[i] && differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    // Pixels lie row by row: at a width of 320, index 48200 is x = 200, y = 150.
    const auto width = static_cast<std::size_t>(actual.width);
    what << differing << (differing == 1 ? " pixel differs" : " pixels differ")
         << " from the reference " << referencePath << ", the first at (" << first % width << ", "
         << first / width << "): " << Colour(actual.pixels[first]) << " (value "
         << +picture.pixels[first] << ") where the reference has "
         << Colour(reference->pixels[first]);
  }

  const std::string folder = FailedScreensFolder();
  const std::string actualPath = folder + "/" + name + ".png";
  what << ".\nThe program's picture: " << (WritePng(actualPath, picture) ? "" : "(not written) ")
       << actualPath;
  if (sameSize) {
    const std::string differencePath = folder + "/" + name + "-difference.png";
    const bool written = WritePng(differencePath, Difference(picture, actual, *reference));
    what << "\nThe difference (the reference dimmed, the pixels that differ in red): "
         << (written ? "" : "(not written) ") << differencePath;
  }
  what << "\nAfter a change meant to alter this screen, look at the program's picture, then run "
          "the test with STELLWRIGHT_UPDATE_REFERENCES=1 to make it the reference.";
  return ::testing::AssertionFailure() << name << ": " << what.str();
}

}  // namespace sw::test

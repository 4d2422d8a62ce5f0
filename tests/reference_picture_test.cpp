/*
 * Tests the comparison with reference pictures by loading a real reference, altering it in memory
 * and expecting a failure. The fixture redirects failed screens to a scratch folder and switches
 * updating off through environment variables, which return to their earlier state afterwards. The
 * tests then check the message and read back the files that the comparison left in that folder.
 */
#include "reference_picture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "hosttools/png_file.h"
#include "scratch_folder.h"

namespace sw::test {
namespace {

// The picture that a reference file holds, its colours numbered in the order they first appear.
PaletteImage PictureOf(const std::string& name) {
  const std::optional<RgbImage> rgb =
      ReadPng(std::string(STELLWRIGHT_TEST_DATA_DIR) + "/screens/" + name + ".png");
  PaletteImage picture;
  // Without the file the picture is empty; the palette size asserted in the first test catches
  // that.
  if (!rgb) return picture;
  picture.width = rgb->width;
  picture.height = rgb->height;
  std::map<std::tuple<int, int, int>, std::uint8_t> index;
  for (const Rgb& c : rgb->pixels) {
    // The size is taken before the insertion, so new colours get 0, 1, 2 and so on, in step with
    // the palette. A known colour is not inserted again, and the entry found gives its number.
    const auto [at, added] =
        index.emplace(std::tuple(c.r, c.g, c.b), static_cast<std::uint8_t>(index.size()));
    if (added) picture.palette.push_back(c);
    picture.pixels.push_back(at->second);
  }
  return picture;
}

// An environment variable set (or, given nothing, unset) for a while, then as it was.
class ScopedVariable {
 public:
  // The earlier value is copied because changing the variable may invalidate the pointer from
  // getenv. The name is kept as a bare pointer and must outlive the object.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* earlier = std::getenv(name)) earlier_ = earlier;
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { earlier_ ? setenv(name_, earlier_->c_str(), 1) : unsetenv(name_); }
  // A copy would restore the variable a second time, possibly over a later change.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> earlier_;
};

// Failed screens go to a folder of the test's own, and the references are only read: these
// tests must not write their altered pictures over the references when those are updated.
class ReferencePicture : public ::testing::Test {
 protected:
  // The folder comes first because the next member needs its path. Destruction runs the other way,
  // so the variables are restored before the folder object goes.
  ScratchFolder folder{"sw_reference"};
  ScopedVariable failedScreens{"STELLWRIGHT_FAILED_SCREENS", folder.str().c_str()};
  ScopedVariable noUpdate{"STELLWRIGHT_UPDATE_REFERENCES", nullptr};
};

TEST_F(ReferencePicture, OnePixelOffFailsAndLeavesThePictureAndTheDifference) {
  PaletteImage picture = PictureOf("sector-chart");
  ASSERT_EQ(picture.palette.size(), 4u);
  // The palette numbering here may differ from the file's; the match holds because colours are
  // compared.
  EXPECT_TRUE(MatchesReference(picture, "sector-chart"));

  const int x = 200, y = 150;
  std::uint8_t& pixel = picture.pixels[y * picture.width + x];
  // Steps to the next of the four values, 3 wrapping to 0. As the palette's colours are distinct,
  // the pixel's colour is sure to change.
  pixel = static_cast<std::uint8_t>((pixel + 1) % 4);
  const ::testing::AssertionResult result = MatchesReference(picture, "sector-chart");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("1 pixel differs"), std::string::npos) << message;
  EXPECT_NE(message.find("the first at (200, 150)"), std::string::npos) << message;
  EXPECT_NE(message.find(folder / "sector-chart.png"), std::string::npos) << message;

  const std::optional<RgbImage> written = ReadPng(folder / "sector-chart.png");
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->pixels == ToRgb(picture).pixels);
  const std::optional<RgbImage> difference = ReadPng(folder / "sector-chart-difference.png");
  ASSERT_TRUE(difference);
  int red = 0;
  // Each comparison adds 0 or 1. Dimmed colours reach 85 at most, so just the marked pixel can
  // count as red.
  for (const Rgb& c : difference->pixels) red += c == Rgb{255, 0, 0};
  EXPECT_EQ(red, 1);
  EXPECT_EQ(difference->pixels[y * picture.width + x], (Rgb{255, 0, 0}));
}

TEST_F(ReferencePicture, APictureOfAnotherSizeOrNoReferenceFails) {
  PaletteImage picture = PictureOf("sector-chart");
  picture.height -= 1;
  // The last row goes along with the height, so the picture stays consistent and only its size is
  // wrong.
  picture.pixels.resize(picture.pixels.size() - static_cast<std::size_t>(picture.width));
  EXPECT_FALSE(MatchesReference(picture, "sector-chart"));
  EXPECT_FALSE(MatchesReference(picture, "no-such-screen"));
  // The picture is saved even without a reference to compare. A PNG file has these letters in its
  // second to fourth bytes.
  EXPECT_EQ(ReadFile(folder / "no-such-screen.png").substr(1, 3), "PNG");
}

TEST_F(ReferencePicture, ValuesThatShareAColourCannotBePinned) {
  PaletteImage picture = PictureOf("sector-chart");
  // The palette still has four entries but three colours, so the comparison refuses it before
  // reading the reference.
  picture.palette[1] = picture.palette[2];
  EXPECT_FALSE(MatchesReference(picture, "sector-chart"));
}

}  // namespace
}  // namespace sw::test

// Screens pinned by reference pictures: small palette PNG files in tests/data/screens, one a
// screen, each looked at and judged right before it was added. A test compares the program's
// picture (graphics_picture.h) with its reference pixel for pixel. When they differ, the program's
// picture and a difference picture (the reference dimmed, the pixels that differ in red) are
// written to the folder of failed screens, which the failure message names: the build tree's
// tests/failed-screens, or the folder in STELLWRIGHT_FAILED_SCREENS. After a change meant to
// alter a screen, look at the program's picture, then run the test once with
// STELLWRIGHT_UPDATE_REFERENCES=1: it writes the program's pictures as the new references, to be
// looked at again before they are committed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/screen_image.h"

namespace sw::test {

// Whether the picture is the reference NAME.png, every pixel of it.
::testing::AssertionResult MatchesReference(const PaletteImage& picture, const std::string& name);

}  // namespace sw::test

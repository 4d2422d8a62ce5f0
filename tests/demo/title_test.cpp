/*
 * Checks the title animation, the title screen and the rolling demonstration by looking at raw
 * pixels, recorded screens and the program state. Keys are scripted beforehand, because a waiting
 * key decides how far the animation or demonstration runs. The star field is reproducible only
 * from a known random seed, so its test sets the seed before each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "demo/demo.h"
#include "model/random_source.h"
#include "options/options_fixture.h"
#include "pictures/title_picture.h"

namespace sw {
namespace {

using testing::OptionsTest;

class TitleTest : public OptionsTest {};

// The two lines of title text cover the top 16 pixel rows.
constexpr int kTextPixelRows = 16;

TEST_F(TitleTest, StarFieldIsTheFirstSixHundredDrawsFromSeedZero) {
  RandomSource expected;  // seed 0, as at start-up
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> stars{};
  // Each star takes three draws in the fixed order x, y, colour, so 200 stars use 600. A later
  // star replaces an earlier one at the same place, also with colour 0.
  for (int n = 0; n < 200; ++n) {
    const int x = expected.RandomInt(320);
    const int y = expected.RandomInt(200);
    stars[y * kScreenWidth + x] = static_cast<std::uint8_t>(expected.RandomInt(4));
  }
  for (int run = 0; run < 2; ++run) {
    state.random.seed = 0;
    EnterGraphicsScreen(state);
    pc.keyboard.Clear();
    pc.keyboard.Push("k");  // ends the animation at its first key check
    AnimateTitle(state);
    // Equal seeds show that the animation made exactly these draws; one more or fewer would leave
    // another seed.
    EXPECT_EQ(state.random.seed, expected.seed);
    int differing = 0;
    for (int y = kTextPixelRows; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        differing += pc.graphics.RawPixel(x, y) != stars[y * kScreenWidth + x];
      }
    }
    EXPECT_EQ(differing, 0) << run;
    EXPECT_EQ(pc.keyboard.Pending(), 1u);  // the key is not read
  }
}

TEST_F(TitleTest, RingRadiusRoundsHalvesToEven) {
  // The expected radii fit step / 20: 10 gives 0.5 and rounds to 0, 30 gives 1.5 and rounds to 2,
  // 50 gives 2.5 and also rounds to 2.
  const std::pair<int, int> cases[] = {{-5, 0}, {10, 0}, {29, 1}, {30, 2},
                                       {50, 2}, {70, 4}, {152, 8}};
  for (auto [step, radius] : cases) EXPECT_EQ(TitleRingRadius(step), radius) << step;
}

TEST_F(TitleTest, FullAnimationDrawsTheSunAndLeavesTheWholeScreenAsWindow) {
  EnterGraphicsScreen(state);
  AnimateTitle(state);
  EXPECT_EQ(pc.graphics.RawPixel(161, 99), 3);
  EXPECT_EQ(pc.graphics.RawPixel(160 + 54, 99), 3);
  EXPECT_EQ(pc.graphics.RawPixel(160, 99), 1);  // circles never draw their centre
  EXPECT_EQ(pc.graphics.RawPixel(40, 159), 1);  // the grid's bottom row
  EXPECT_EQ(pc.graphics.WindowRight(), 319);
  EXPECT_EQ(pc.graphics.WindowBottom(), 199);
  EXPECT_EQ(pc.graphics.WindowTop(), 0);
}

TEST_F(TitleTest, TitleScreenShowsTheTitleFileAfterItsKey) {
  WriteBytes("TITLES.TXT", "the title page\r\n");
  Keys({"k", "k"});
  EnterGraphicsScreen(state);
  ShowTitleScreen(state);
  // One screen is recorded per key wait: the title text first, then the page from the file.
  ASSERT_EQ(host.screens.size(), 2u);
  EXPECT_NE(host.screens[0].find("\n        Press any key to continue\n"), std::string::npos);
  EXPECT_NE(host.screens[0].find("\n For Science Fiction Role-Playing Games\n"), std::string::npos);
  EXPECT_NE(host.screens[1].find("the title page"), std::string::npos);
  EXPECT_FALSE(pc.console.IsGraphics());
}

class DemonstrationTest : public OptionsTest {};

TEST_F(DemonstrationTest, AnythingButYesLeavesTheSectorUntouched) {
  state.grid.At(3, 3) = "333G5  1";
  state.systemCount = 1;
  // A full copy of the grid, so that a change to any cell is noticed, not just to the one filled
  // above.
  const SectorGrid before = state.grid;
  Keys({"N"});
  RollingDemonstration(state);
  EXPECT_EQ(state.grid.cells, before.cells);
  EXPECT_EQ(state.systemCount, 1);
  EXPECT_EQ(state.demoState, DemoState::Off);
  EXPECT_NE(Screen().find("This procedure over-writes systems in memory."), std::string::npos);
}

TEST_F(DemonstrationTest, KeyPressedDuringTheTitleEndsTheDemonstration) {
  Keys({"Y"});
  host.keyDuringPause = 1;  // during the title's pause
  RollingDemonstration(state);
  EXPECT_EQ(state.demoState, DemoState::Off);
  // The key arrives in the first pause, and no second pause may follow it.
  EXPECT_EQ(host.pauses.size(), 1u);
  EXPECT_EQ(pc.keyboard.Pending(), 1u);  // left for the main menu
}

}  // namespace
}  // namespace sw

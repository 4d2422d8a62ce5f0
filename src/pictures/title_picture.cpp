// The animated title: a star field, two rings that meet in the middle and the speckled sun.
#include "pictures/title_picture.h"

#include <array>
#include <cstdint>

#include "model/program_state.h"
#include "pictures/picture_tools.h"
#include "platform/format.h"
#include "platform/pc.h"

namespace sw {

namespace {

constexpr int kTitleStars = 200;
constexpr int kFirstRingStep = -5;
constexpr int kLastRingStep = 152;
constexpr int kSunRadius = 54;

// One pixel column on the left of each 8 x 8 cell and one full row.
constexpr std::array<std::uint8_t, 8> kGridPattern{128, 128, 128, 128, 128, 128, 128, 255};

}  // namespace

int TitleRingRadius(int step) {
  return static_cast<int>(RoundHalfEven(step / 20.0));
}

void AnimateTitle(ProgramState& state) {
  Graphics& graphics = state.pc.graphics;
  RandomSource& random = state.random;

  // The star field: at start-up the random source still has its initial seed, so it is the same
  // on every run.
  for (int n = 0; n < kTitleStars; ++n) {
    const int x = random.RandomInt(kScreenWidth);
    const int y = random.RandomInt(kScreenHeight);
    const int colour = random.RandomInt(4);
    graphics.Point(x, y, colour);
  }
  state.pc.console.WriteLine("            Stellwright\n\r For Science Fiction Role-Playing Games");

  // Two growing rings move towards the centre, one from each side; the black rings one pixel
  // larger erase the previous step.
  for (int i = kFirstRingStep; i <= kLastRingStep; ++i) {
    const int r = TitleRingRadius(i);
    graphics.Circle(kScreenWidth - i, r + 92, r, 2);
    graphics.Circle(i, 100, r, 3);
    graphics.Circle(i, 100, r + 1, 0);
    graphics.Circle(kScreenWidth - i, r + 92, r + 1, 0);
    if (state.pc.keyboard.KeyPressed()) return;
  }

  graphics.SetPattern(kGridPattern);
  graphics.PatternFill(40, 39, 280, 159, 1);
  for (int k = 0; k <= kSunRadius; ++k) graphics.Circle(160, 99, k, 3);
  graphics.SetWindow(100, 50, 220, 150);
  Speckle(state, 0, 3, 7, 120);
  graphics.SetWindow(0, 0, kScreenWidth - 1, 219);
}

}  // namespace sw

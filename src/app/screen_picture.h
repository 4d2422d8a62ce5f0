// What a monitor front-end (window, web page) shows of the PC's screen: the 640 x 400 screen
// image at the 4:3 proportions of the PC's monitor, magnified by a whole factor, with blinking
// text; and a snapshot of the screen that tells when the picture must be drawn again.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/screen_image.h"
#include "platform/text_console.h"

namespace sw {

class Pc;

// The size of the picture: the 640 x 400 screen image shown at the 4:3 proportions of the PC's
// monitor.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

// Milliseconds of each phase of blinking text (on, then off).
inline constexpr int kBlinkPhaseMs = 266;

// The screen image (640 x 400) stretched to the picture (640 x 480): picture row r shows the
// image row under its centre, (2r + 1) * 400 / 960, so rows are repeated evenly and pixels stay
// sharp.
RgbImage StretchToPicture(const RgbImage& screen);

// The whole factor by which a picture fits into a w x h area (at least 1).
int WholeFactor(int width, int height);

// Everything the picture is drawn from. Two snapshots compare equal when the pictures are.
struct ScreenSnapshot {
  VideoMode mode = VideoMode::Text80;
  int palette = -1, background = -1;
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::array<TextCell, kTextColumns * kTextRows> cells{};
  bool blink = false;  // a text screen with blinking characters
  bool operator==(const ScreenSnapshot&) const = default;

  void Take(const Pc& pc);
};

}  // namespace sw

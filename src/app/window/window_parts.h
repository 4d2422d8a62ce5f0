// The parts of the window front-end that need no window: how SDL's keys become the bytes a PC
// keyboard delivers, how the screen image becomes the 4:3 picture, and the beeper's square wave.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/screen_image.h"

namespace sw {

// --- Keys ---

// What a key press does besides typing: the window's own keys.
enum class WindowKeyAction { None, ToggleFullScreen, Screenshot };

struct KeyPress {
  std::string bytes;  // for the PC keyboard (empty: nothing to type, or typed as text input)
  WindowKeyAction action = WindowKeyAction::None;
};

// A key press (SDL_KEYDOWN): Enter, Esc, Backspace, Tab, the arrows and the other extended keys
// (as ESC and their second code), F1 to F10, Ctrl with a letter (codes 1 to 26), the keypad's
// arrows without Num Lock; F11 and Alt+Enter toggle the full screen, F12 takes a screenshot.
// Printable characters come from text input instead (TextInputBytes), in the keyboard's layout.
KeyPress TranslateKeyDown(SDL_Keycode key, std::uint16_t modifiers);

// Typed text (SDL_TEXTINPUT, UTF-8) as code page 437 bytes; characters that code page lacks and
// control characters are dropped.
std::string TextInputBytes(std::string_view utf8);

// --- Picture ---

// The size of the picture: the 640 x 400 screen image shown at the 4:3 proportions of the PC's
// monitor. The window shows it magnified by a whole factor, with black borders.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

// The screen image (640 x 400) stretched to the picture (640 x 480): picture row r shows the
// image row under its centre, (2r + 1) * 400 / 960, so rows are repeated evenly and pixels stay
// sharp.
RgbImage StretchToPicture(const RgbImage& screen);

// The whole factor by which a picture fits into a w x h area (at least 1).
int WholeFactor(int width, int height);

// --- Sound ---

// A square wave of a given frequency, sample by sample, continuous across calls.
class SquareWave {
 public:
  SquareWave(int sampleRate, std::int16_t amplitude) : rate_(sampleRate), amplitude_(amplitude) {}
  // Restarts the wave at hz (0: silence).
  void SetFrequency(int hz);
  int Frequency() const { return hz_; }
  void Fill(std::span<std::int16_t> samples);

 private:
  int rate_;
  std::int16_t amplitude_;
  int hz_ = 0;
  std::int64_t phase_ = 0;  // grows by hz a sample; a period is rate_
};

}  // namespace sw

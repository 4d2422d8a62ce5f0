// The parts of the window front-end that need no window: how SDL's keys become the bytes a PC
// keyboard delivers and the beeper's square wave. The 4:3 picture and typed text are shared
// with the web page (app/screen_picture.h, app/pc_keys.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/pc_keys.h"
#include "app/screen_picture.h"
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

// Typed text (SDL_TEXTINPUT, UTF-8) becomes code page 437 bytes through TextInputBytes.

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

/*
 * Turns SDL key presses into PC keyboard bytes or window actions, and fills audio buffers with a
 * square wave; the two halves share nothing. Key translation keeps no state: it tries the fixed
 * keys, then a table of extended keys, then Ctrl with a letter, and a key that matches none of
 * them yields an empty press. The wave carries its phase from one Fill to the next, so consecutive
 * buffers join without a jump until SetFrequency restarts it.
 */
#include "app/window/window_parts.h"

#include <algorithm>

#include "platform/keyboard.h"

namespace sw {

KeyPress TranslateKeyDown(SDL_Keycode key, std::uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool numLock = (modifiers & KMOD_NUM) != 0;
  KeyPress press;
  switch (key) {
    case SDLK_F11:
      press.action = WindowKeyAction::ToggleFullScreen;
      return press;
    case SDLK_F12:
      press.action = WindowKeyAction::Screenshot;
      return press;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // With Alt the bytes stay empty, so the program does not also receive a Return.
      if (alt) {
        press.action = WindowKeyAction::ToggleFullScreen;
      } else {
        press.bytes = "\r";
      }
      return press;
    case SDLK_ESCAPE:
      press.bytes = "\x1b";
      return press;
    case SDLK_BACKSPACE:
      press.bytes = "\b";
      return press;
    case SDLK_TAB:
      press.bytes = "\t";
      return press;
    default:
      break;
  }
  struct Extend {
    SDL_Keycode key;
    char code;
    bool keypad;  // only without Num Lock (with it, the keypad types digits)
  };
  static constexpr Extend kExtended[] = {
      {SDLK_UP, kExtendedUp, false},
      {SDLK_DOWN, kExtendedDown, false},
      {SDLK_LEFT, kExtendedLeft, false},
      {SDLK_RIGHT, kExtendedRight, false},
      {SDLK_HOME, kExtendedHome, false},
      {SDLK_END, kExtendedEnd, false},
      {SDLK_PAGEUP, kExtendedPageUp, false},
      {SDLK_PAGEDOWN, kExtendedPageDown, false},
      {SDLK_INSERT, kExtendedInsert, false},
      {SDLK_DELETE, kExtendedDelete, false},
      {SDLK_F1, ExtendedFunctionKey(1), false},
      {SDLK_F2, ExtendedFunctionKey(2), false},
      {SDLK_F3, ExtendedFunctionKey(3), false},
      {SDLK_F4, ExtendedFunctionKey(4), false},
      {SDLK_F5, ExtendedFunctionKey(5), false},
      {SDLK_F6, ExtendedFunctionKey(6), false},
      {SDLK_F7, ExtendedFunctionKey(7), false},
      {SDLK_F8, ExtendedFunctionKey(8), false},
      {SDLK_F9, ExtendedFunctionKey(9), false},
      {SDLK_F10, ExtendedFunctionKey(10), false},
      {SDLK_KP_8, kExtendedUp, true},
      {SDLK_KP_2, kExtendedDown, true},
      {SDLK_KP_4, kExtendedLeft, true},
      {SDLK_KP_6, kExtendedRight, true},
      {SDLK_KP_7, kExtendedHome, true},
      {SDLK_KP_1, kExtendedEnd, true},
      {SDLK_KP_9, kExtendedPageUp, true},
      {SDLK_KP_3, kExtendedPageDown, true},
      {SDLK_KP_0, kExtendedInsert, true},
      {SDLK_KP_PERIOD, kExtendedDelete, true},
  };
  for (const Extend& e : kExtended) {
    // With Num Lock on, a keypad key matches no row and leaves with empty bytes; its digit arrives
    // as text input.
    if (e.key == key && !(e.keypad && numLock)) {
      press.bytes = ExtendedKey(e.code);
      return press;
    }
  }
  // Ctrl and a letter: the control codes (Ctrl+A is 1), which text input does not report.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    // The range check above keeps the key within ASCII, so the cast to char loses nothing.
    press.bytes = ControlLetterBytes(static_cast<char>(key));
  }
  return press;
}

void SquareWave::SetFrequency(int hz) {
  // Capping at half the rate keeps each step below a full period, which the single subtraction in
  // Fill relies on.
  hz_ = std::clamp(hz, 0, rate_ / 2);
  phase_ = 0;
}

void SquareWave::Fill(std::span<std::int16_t> samples) {
  // A zero step would freeze the phase and hold the output at a constant level, so silence is
  // written outright.
  if (hz_ == 0) {
    std::fill(samples.begin(), samples.end(), std::int16_t{0});
    return;
  }
  for (std::int16_t& sample : samples) {
    sample = phase_ < rate_ / 2 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
    phase_ += hz_;
    // Subtracting rather than zeroing keeps the remainder, so the pitch stays true on average: at
    // rate 44100 and 1000 Hz, the 45th step reaches 45000 and carries 900 into the next period.
    if (phase_ >= rate_) phase_ -= rate_;
  }
}

}  // namespace sw

// The keys of the PC keyboard that are more than a character, and typed text, as the bytes the
// PC's keyboard delivers. Shared by the front-ends that read a real keyboard (window, web page):
// each maps its own key codes to these.
#pragma once

#include <string>
#include <string_view>

namespace sw {

enum class PcKey {
  Enter,
  Esc,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
};

// Enter, Esc, Backspace and Tab as their control codes; the others as the PC's extended keys, ESC
// and their second code (platform/keyboard.h).
std::string PcKeyBytes(PcKey key);

// Ctrl and a letter (either case): its control code, 1 for A to 26 for Z; empty for another key.
std::string ControlLetterBytes(char letter);

// Typed text (UTF-8) as code page 437 bytes; characters that code page lacks and control
// characters are dropped.
std::string TextInputBytes(std::string_view utf8);

}  // namespace sw

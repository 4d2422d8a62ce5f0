// How the page's key events become the bytes a PC keyboard delivers, mapped as the window maps
// its keys. Kept apart from the page itself so that it is tested like any other code.
#pragma once

#include <string>
#include <string_view>

namespace sw {

// Modifier bits of a key event.
inline constexpr int kPageCtrl = 1;
inline constexpr int kPageAlt = 2;
inline constexpr int kPageMeta = 4;
inline constexpr int kPageAltGraph = 8;

// A key event's `key` value (KeyboardEvent.key) and its modifiers: Enter, Escape, Backspace,
// Tab, the arrows, Home, End, PageUp, PageDown, Insert, Delete (the keypad's too, which the
// browser reports as those without Num Lock) as the PC's extended keys, F1 to F10, and a typed
// character as code page 437. Empty when the program has no use for the key: the browser keeps
// it (F11, F12, and every key pressed with Ctrl, Alt or Meta, but for the characters that AltGr
// types).
std::string TranslatePageKey(std::string_view key, int modifiers);

}  // namespace sw

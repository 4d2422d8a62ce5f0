/*
 * Turns a browser key event into PC keyboard bytes, or into an empty string for keys left to the
 * browser. The modifiers are first reduced to shortcut or AltGr; then a single character goes
 * through TextInputBytes, and a longer name is looked up in a table for PcKeyBytes.
 */
#include "app/web/page_keys.h"

#include <utility>

#include "app/pc_keys.h"

namespace sw {

namespace {

// The length of the UTF-8 sequence that a lead byte opens (0 for a continuation byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

std::string TranslatePageKey(std::string_view key, int modifiers) {
  // Windows reports AltGr as Ctrl and Alt together, so that pair counts as typing, while either
  // one alone makes a shortcut.
  const bool altGraph = (modifiers & kPageAltGraph) != 0 ||
                        ((modifiers & kPageCtrl) != 0 && (modifiers & kPageAlt) != 0);
  const bool shortcut =
      (modifiers & kPageMeta) != 0 || ((modifiers & (kPageCtrl | kPageAlt)) != 0 && !altGraph);
  // A single character: typed text.
  if (!key.empty() && SequenceLength(static_cast<unsigned char>(key[0])) == key.size()) {
    if (shortcut) return {};
    return TextInputBytes(key);
  }
  if (shortcut || altGraph) return {};
  // Short forms such as "Esc" and "Up" are what some older browsers report for the same keys.
  static constexpr std::pair<std::string_view, PcKey> kNamed[] = {
      {"Enter", PcKey::Enter},
      {"Escape", PcKey::Esc},
      {"Esc", PcKey::Esc},
      {"Backspace", PcKey::Backspace},
      {"Tab", PcKey::Tab},
      {"ArrowUp", PcKey::Up},
      {"Up", PcKey::Up},
      {"ArrowDown", PcKey::Down},
      {"Down", PcKey::Down},
      {"ArrowLeft", PcKey::Left},
      {"Left", PcKey::Left},
      {"ArrowRight", PcKey::Right},
      {"Right", PcKey::Right},
      {"Home", PcKey::Home},
      {"End", PcKey::End},
      {"PageUp", PcKey::PageUp},
      {"PageDown", PcKey::PageDown},
      {"Insert", PcKey::Insert},
      {"Delete", PcKey::Delete},
      {"Del", PcKey::Delete},
      {"F1", PcKey::F1},
      {"F2", PcKey::F2},
      {"F3", PcKey::F3},
      {"F4", PcKey::F4},
      {"F5", PcKey::F5},
      {"F6", PcKey::F6},
      {"F7", PcKey::F7},
      {"F8", PcKey::F8},
      {"F9", PcKey::F9},
      {"F10", PcKey::F10},
  };
  for (const auto& [name, pcKey] : kNamed) {
    if (name == key) return PcKeyBytes(pcKey);
  }
  return {};
}

}  // namespace sw

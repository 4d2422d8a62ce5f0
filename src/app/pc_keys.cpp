/*
 * Turns key presses and typed text into the bytes that the PC's keyboard queue takes. The three
 * public functions are independent of each other and keep no state; a front-end picks the one that
 * fits the event. Only TextInputBytes has to decode, which it does one code point at a time
 * through NextCodePoint.
 */
#include "app/pc_keys.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace sw {

namespace {

// Decodes one UTF-8 sequence at text[at], moving at past it; U+FFFD for a malformed one.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads without a check, so the caller must pass at below text.size().
  const unsigned char lead = byte(at++);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) return lead;
  // The lead byte's high bits tell how many bytes follow, and its low bits start the value. For C3
  // A9 that is 3, and the loop below makes (3 << 6) | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call starts with it: C3
    // followed by 'A' gives U+FFFD and then 'A'.
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(at++) & 0x3F);
  }
  return cp;
}

}  // namespace

std::string PcKeyBytes(PcKey key) {
  switch (key) {
    case PcKey::Enter:
      return std::string(1, static_cast<char>(kKeyEnter));
    case PcKey::Esc:
      return std::string(1, static_cast<char>(kKeyEsc));
    case PcKey::Backspace:
      return std::string(1, static_cast<char>(kKeyBackspace));
    case PcKey::Tab:
      return std::string(1, static_cast<char>(kKeyTab));
    case PcKey::Up:
      return ExtendedKey(kExtendedUp);
    case PcKey::Down:
      return ExtendedKey(kExtendedDown);
    case PcKey::Left:
      return ExtendedKey(kExtendedLeft);
    case PcKey::Right:
      return ExtendedKey(kExtendedRight);
    case PcKey::Home:
      return ExtendedKey(kExtendedHome);
    case PcKey::End:
      return ExtendedKey(kExtendedEnd);
    case PcKey::PageUp:
      return ExtendedKey(kExtendedPageUp);
    case PcKey::PageDown:
      return ExtendedKey(kExtendedPageDown);
    case PcKey::Insert:
      return ExtendedKey(kExtendedInsert);
    case PcKey::Delete:
      return ExtendedKey(kExtendedDelete);
    default:
      break;
  }
  // Relies on F1 to F10 standing in a row in PcKey: F3 is two after F1 and gives 3. A key added to
  // the enum needs its own case above, or it ends up here.
  const int n = static_cast<int>(key) - static_cast<int>(PcKey::F1) + 1;  // F1 to F10
  return ExtendedKey(ExtendedFunctionKey(n));
}

std::string ControlLetterBytes(char letter) {
  // 'c' gives 3, and so does 'C' below.
  if (letter >= 'a' && letter <= 'z') return std::string(1, static_cast<char>(letter - 'a' + 1));
  if (letter >= 'A' && letter <= 'Z') return std::string(1, static_cast<char>(letter - 'A' + 1));
  return {};
}

std::string TextInputBytes(std::string_view utf8) {
  std::string bytes;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, at);
    // 127 and the codes below 32 fail this test and go on to the table search, which adds nothing
    // when no entry matches. A malformed sequence takes the same way as U+FFFD.
    if (cp >= 32 && cp < 127) {
      bytes += static_cast<char>(cp);
      continue;
    }
    // Above ASCII: the code page's own character, when it has one.
    for (int code = 128; code < 256; ++code) {
      if (kCp437Unicode[code] == cp) {
        bytes += static_cast<char>(code);
        break;
      }
    }
  }
  return bytes;
}

}  // namespace sw

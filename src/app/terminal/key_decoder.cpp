#include "app/terminal/key_decoder.h"

#include "platform/keyboard.h"
#include "platform/screen_image.h"

namespace sw {
namespace {

// The PC key of a single byte.
std::string PlainKey(std::uint8_t byte) {
  if (byte == 127 || byte == 8) return std::string(1, static_cast<char>(kKeyBackspace));
  if (byte == 10 || byte == 13) return std::string(1, static_cast<char>(kKeyEnter));
  return std::string(1, static_cast<char>(byte));
}

// The second code of the keys whose sequences end in a letter: CSI A to D, H, F and SS3 forms.
std::string LetterKey(char final) {
  switch (final) {
    case 'A':
      return ExtendedKey(kExtendedUp);
    case 'B':
      return ExtendedKey(kExtendedDown);
    case 'C':
      return ExtendedKey(kExtendedRight);
    case 'D':
      return ExtendedKey(kExtendedLeft);
    case 'H':
      return ExtendedKey(kExtendedHome);
    case 'F':
      return ExtendedKey(kExtendedEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return ExtendedKey(ExtendedFunctionKey(1 + (final - 'P')));  // F1 to F4
    case 'Z':
      return std::string(1, static_cast<char>(kKeyTab));  // Shift+Tab
    default:
      return {};
  }
}

// The keys of the form CSI number ~.
std::string TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return ExtendedKey(kExtendedHome);
    case 2:
      return ExtendedKey(kExtendedInsert);
    case 3:
      return ExtendedKey(kExtendedDelete);
    case 4:
    case 8:
      return ExtendedKey(kExtendedEnd);
    case 5:
      return ExtendedKey(kExtendedPageUp);
    case 6:
      return ExtendedKey(kExtendedPageDown);
    default:
      break;
  }
  if (number >= 11 && number <= 15) return ExtendedKey(ExtendedFunctionKey(1 + (number - 11)));
  if (number >= 17 && number <= 21) return ExtendedKey(ExtendedFunctionKey(6 + (number - 17)));
  return {};
}

// The code page 437 byte of a Unicode character, or 0 when it has none above 127.
std::uint8_t Cp437Of(char32_t codePoint) {
  for (int byte = 128; byte < 256; ++byte) {
    if (Cp437ToUnicode(static_cast<std::uint8_t>(byte)) == codePoint) {
      return static_cast<std::uint8_t>(byte);
    }
  }
  return 0;
}

}  // namespace

TerminalKeyDecoder::Match TerminalKeyDecoder::Decode(std::string& keys, std::size_t& length) const {
  const auto at = [this](std::size_t i) { return static_cast<std::uint8_t>(pending_[i]); };
  const std::size_t size = pending_.size();
  const std::uint8_t first = at(0);
  keys.clear();

  if (first != kKeyEsc) {
    if (first < 0x80) {
      keys = PlainKey(first);
      length = 1;
      return Match::Complete;
    }
    std::size_t need = 0;
    char32_t codePoint = 0;
    if (first >= 0xC2 && first <= 0xDF) {
      need = 2;
      codePoint = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
      need = 3;
      codePoint = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
      need = 4;
      codePoint = first & 0x07;
    } else {
      return Match::Invalid;
    }
    for (std::size_t i = 1; i < need; ++i) {
      if (i >= size) return Match::Incomplete;
      if ((at(i) & 0xC0) != 0x80) return Match::Invalid;
      codePoint = (codePoint << 6) | (at(i) & 0x3F);
    }
    length = need;
    if (const std::uint8_t byte = Cp437Of(codePoint))
      keys = std::string(1, static_cast<char>(byte));
    return Match::Complete;
  }

  if (size < 2) return Match::Incomplete;
  const std::uint8_t second = at(1);
  if (second == 'O') {  // SS3: one final byte
    if (size < 3) return Match::Incomplete;
    length = 3;
    keys = at(2) == 'M' ? PlainKey(13) : LetterKey(static_cast<char>(at(2)));
    return Match::Complete;
  }
  if (second != '[') {
    // Esc followed by anything else (another Esc, a key typed with Alt): the Esc stands alone.
    keys = PlainKey(kKeyEsc);
    length = 1;
    return Match::Complete;
  }
  // CSI: parameter bytes, intermediate bytes, a final byte.
  if (size < 3) return Match::Incomplete;
  if (at(2) == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
    if (size < 4) return Match::Incomplete;
    length = 4;
    if (at(3) >= 'A' && at(3) <= 'E') keys = ExtendedKey(ExtendedFunctionKey(1 + (at(3) - 'A')));
    return Match::Complete;
  }
  std::size_t i = 2;
  int number = 0;
  bool inFirstNumber = true;
  while (i < size && at(i) >= 0x30 && at(i) <= 0x3F) {
    if (at(i) >= '0' && at(i) <= '9') {
      if (inFirstNumber && number < 1000) number = number * 10 + (at(i) - '0');
    } else {
      inFirstNumber = false;
    }
    ++i;
  }
  while (i < size && at(i) >= 0x20 && at(i) <= 0x2F) ++i;
  if (i >= size) return Match::Incomplete;
  const std::uint8_t final = at(i);
  if (final < 0x40 || final > 0x7E) {
    // Not a sequence after all: the Esc stands alone, the rest is read as it comes.
    keys = PlainKey(kKeyEsc);
    length = 1;
    return Match::Complete;
  }
  length = i + 1;
  keys = final == '~' ? TildeKey(number) : LetterKey(static_cast<char>(final));
  return Match::Complete;
}

void TerminalKeyDecoder::Drain(std::vector<std::string>& out, bool force) {
  std::string keys;
  while (!pending_.empty()) {
    std::size_t length = 0;
    switch (Decode(keys, length)) {
      case Match::Complete:
        if (!keys.empty()) out.push_back(keys);
        pending_.erase(0, length);
        break;
      case Match::Invalid:
        pending_.erase(0, 1);
        break;
      case Match::Incomplete:
        if (!force) return;
        // Time is up: an Esc is a key of its own; a broken UTF-8 character is dropped.
        if (static_cast<std::uint8_t>(pending_[0]) == kKeyEsc) out.push_back(PlainKey(kKeyEsc));
        pending_.erase(0, 1);
        break;
    }
  }
}

std::vector<std::string> TerminalKeyDecoder::Feed(std::string_view bytes, std::int64_t nowMs) {
  std::vector<std::string> out;
  if (bytes.empty()) return out;
  pending_.append(bytes);
  pendingSince_ = nowMs;
  Drain(out, false);
  return out;
}

std::vector<std::string> TerminalKeyDecoder::Expire(std::int64_t nowMs) {
  std::vector<std::string> out;
  if (!pending_.empty() && nowMs >= pendingSince_ + kEscTimeoutMs) Drain(out, true);
  return out;
}

std::optional<std::int64_t> TerminalKeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return pendingSince_ + kEscTimeoutMs;
}

}  // namespace sw

// Turns the bytes a terminal sends for keys into the PC keyboard's bytes: arrows and the other
// cursor and function keys (in their CSI "ESC [" and SS3 "ESC O" forms) become ESC and the key's
// second code, Backspace (127 or 8) becomes 8, CR and LF become Enter (13), and UTF-8 characters
// that code page 437 has become its bytes. A lone Esc cannot be told from the start of a sequence
// until the next byte arrives: an Esc with nothing after it is delivered once kEscTimeoutMs have
// passed without more bytes. Sequences the PC has no key for (mouse reports, pastes' brackets,
// replies to queries) are dropped whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class TerminalKeyDecoder {
 public:
  static constexpr std::int64_t kEscTimeoutMs = 50;

  // Bytes read from the terminal at nowMs (any clock, milliseconds); returns the keystrokes
  // that are complete, each as its PC key bytes (one byte, or ESC and a second code).
  std::vector<std::string> Feed(std::string_view bytes, std::int64_t nowMs);
  // No more bytes have come by nowMs: a pending Esc (or an unfinished sequence) whose time is up
  // is delivered as it stands.
  std::vector<std::string> Expire(std::int64_t nowMs);
  // When Expire has something to deliver, or nothing while no bytes are held back.
  std::optional<std::int64_t> Deadline() const;
  bool HasPending() const { return !pending_.empty(); }

 private:
  enum class Match { Incomplete, Complete, Invalid };
  // Looks at pending_ from its start; on Complete, `length` bytes make `keys`.
  Match Decode(std::string& keys, std::size_t& length) const;
  void Drain(std::vector<std::string>& out, bool force);

  std::string pending_;
  std::int64_t pendingSince_ = 0;
};

}  // namespace sw

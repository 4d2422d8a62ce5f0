// The PC keyboard: a queue of bytes. Extended keys arrive as ESC (27) followed by their second
// code ("H" up, "P" down, "K" left, "M" right, ";" to "D" for F1 to F10, "G" home, "O" end,
// "I" page up, "Q" page down, "R" insert, "S" delete).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace sw {

class Pc;

inline constexpr std::uint8_t kKeyEsc = 27;
inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyBackspace = 8;
inline constexpr std::uint8_t kKeyTab = 9;
inline constexpr char kExtendedUp = 'H';
inline constexpr char kExtendedDown = 'P';
inline constexpr char kExtendedLeft = 'K';
inline constexpr char kExtendedRight = 'M';

class Keyboard {
 public:
  explicit Keyboard(Pc& pc) : pc_(pc) {}

  // Front-end side.
  void Push(std::uint8_t byte) { queue_.push_back(byte); }
  void Push(std::string_view bytes);
  void Clear() { queue_.clear(); }
  std::size_t Pending() const { return queue_.size(); }

  // Program side.
  std::uint8_t ReadKey();  // waits for a byte, without echo
  bool KeyPressed();       // a byte is waiting (not consumed)
  // Reads a line with echo on the console: printable keys are echoed and stored up to capacity,
  // Backspace removes the last one, Enter ends the line (echoing CR LF); other keys are ignored.
  std::string ReadLine(std::size_t capacity);

 private:
  Pc& pc_;
  std::deque<std::uint8_t> queue_;
};

}  // namespace sw

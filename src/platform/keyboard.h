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
// The second codes of the PC's extended keys, each of which arrives as ESC and its code.
inline constexpr char kExtendedUp = 'H';
inline constexpr char kExtendedDown = 'P';
inline constexpr char kExtendedLeft = 'K';
inline constexpr char kExtendedRight = 'M';
inline constexpr char kExtendedHome = 'G';
inline constexpr char kExtendedEnd = 'O';
inline constexpr char kExtendedPageUp = 'I';
inline constexpr char kExtendedPageDown = 'Q';
inline constexpr char kExtendedInsert = 'R';
inline constexpr char kExtendedDelete = 'S';
// F1 to F10: ';' to 'D'.
constexpr char ExtendedFunctionKey(int n) {
  return static_cast<char>(';' + (n - 1));
}
// The two bytes of an extended key.
inline std::string ExtendedKey(char code) {
  return std::string{static_cast<char>(kKeyEsc), code};
}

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

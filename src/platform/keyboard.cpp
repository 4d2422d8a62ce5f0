/*
 * Feeds the program from a byte queue that the host fills: ReadLine takes its keys through
 * ReadKey, which hands control to the host while the queue is empty.
 */
#include "platform/keyboard.h"

#include "platform/pc.h"

namespace sw {

void Keyboard::Push(std::string_view bytes) {
  for (char ch : bytes) queue_.push_back(static_cast<std::uint8_t>(ch));
}

std::uint8_t Keyboard::ReadKey() {
  // A loop, so a host that returns without pushing is asked again and front() never meets an empty
  // queue.
  while (queue_.empty()) {
    pc_.host().Present(pc_);
    pc_.host().WaitForKey(pc_);
  }
  std::uint8_t byte = queue_.front();
  queue_.pop_front();
  return byte;
}

bool Keyboard::KeyPressed() {
  pc_.host().PollKeys(pc_);
  return !queue_.empty();
}

std::string Keyboard::ReadLine(std::size_t capacity) {
  std::string line;
  for (;;) {
    std::uint8_t key = ReadKey();
    if (key == kKeyEnter) {
      pc_.console.Write(std::string_view("\r\n"));
      return line;
    }
    if (key == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        // The console's backspace only moves the cursor, so the character is overwritten with a
        // space.
        pc_.console.Write(std::string_view("\b \b"));
      }
    } else if (key == kKeyEsc) {
      // An extended key (arrow, function key) is Esc and its code: both are ignored.
      if (KeyPressed()) ReadKey();
    } else if (key >= 32 && line.size() < capacity) {
      line.push_back(static_cast<char>(key));
      pc_.console.Write(key);
    }
  }
}

}  // namespace sw

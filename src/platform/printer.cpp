#include "platform/printer.h"

#include <cstdio>

#include "platform/text_console.h"

namespace sw {

Printer::Printer() = default;

Printer::~Printer() {
  if (file_ != nullptr) std::fclose(static_cast<std::FILE*>(file_));
}

void Printer::SetOutputPath(std::string path) {
  if (file_ != nullptr) {
    std::fclose(static_cast<std::FILE*>(file_));
    file_ = nullptr;
  }
  path_ = std::move(path);
}

bool Printer::Open() {
  if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "ab");
  return file_ != nullptr;
}

bool Printer::Write(std::string_view bytes, std::string_view more) {
  if (failing_) {
    if (okWritesLeft_ <= 0) return false;
    --okWritesLeft_;
  }
  if (bytes.empty() && more.empty()) return true;
  if (capturing_) {
    captured_.append(bytes).append(more);
    bytesWritten_ += bytes.size() + more.size();
    return true;
  }
  if (!Open()) return false;
  auto* file = static_cast<std::FILE*>(file_);
  std::size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
  if (written == bytes.size() && !more.empty()) {
    written += std::fwrite(more.data(), 1, more.size(), file);
  }
  bytesWritten_ += written;
  // Flushed at once: the outcome reported is the outcome on paper.
  return written == bytes.size() + more.size() && std::fflush(file) == 0;
}

bool Printer::WriteByte(std::uint8_t byte) {
  char ch = static_cast<char>(byte);
  return Write(std::string_view(&ch, 1));
}

bool Printer::PrintScreen(const TextConsole& console) {
  // The screen in its present mode: 80 columns of text, or the 40 text columns of the graphics
  // screen.
  std::string page;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < console.Columns(); ++column) {
      page += static_cast<char>(console.IsGraphics() ? console.GraphicsTextCell(column, row)
                                                     : console.Cell(column, row).character);
    }
    page += "\r\n";
  }
  return Write(page);
}

void Printer::SetFailing(bool failing, int okWrites) {
  failing_ = failing;
  okWritesLeft_ = failing ? okWrites : -1;
}

void Printer::Flush() {
  if (file_ != nullptr) std::fflush(static_cast<std::FILE*>(file_));
}

}  // namespace sw

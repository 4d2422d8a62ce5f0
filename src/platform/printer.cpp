#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "files/whole_file.h"
#include "platform/screen_image.h"
#include "platform/text_console.h"

namespace sw {

namespace {

using Clock = std::chrono::steady_clock;

// Waits until fd takes bytes again; false once `deadline` has passed without that.
bool WaitToWrite(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLOUT, 0};
    const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

// Writes both parts whole. The file is open without waiting: a reader that takes no bytes
// (EAGAIN) is waited for up to `patience` from the last byte it took, and then the write fails
// with EAGAIN. A reader that went away gives EPIPE, not the end of the program: SIGPIPE is held
// back during the write and a signal it raised is taken off again.
bool WriteBoth(int fd, std::string_view a, std::string_view b, std::chrono::milliseconds patience,
               std::uint64_t& written, int& error) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  sigset_t pending;
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  bool ok = true;
  Clock::time_point deadline = Clock::now() + patience;
  bool waited = false;
  while (!a.empty() || !b.empty()) {
    iovec parts[2] = {{const_cast<char*>(a.data()), a.size()},
                      {const_cast<char*>(b.data()), b.size()}};
    const ssize_t n = ::writev(fd, a.empty() ? parts + 1 : parts, a.empty() ? 1 : 2);
    if (n < 0) {
      const int cause = errno;
      if (cause == EINTR) continue;
      if (cause == EAGAIN) {
        // A device that says it is ready and still takes nothing is not asked again at once.
        if (waited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        waited = WaitToWrite(fd, deadline);
        if (waited) continue;
      }
      error = cause;
      ok = false;
      break;
    }
    waited = false;
    deadline = Clock::now() + patience;
    written += static_cast<std::uint64_t>(n);
    std::size_t done = static_cast<std::size_t>(n);
    const std::size_t fromA = done < a.size() ? done : a.size();
    a.remove_prefix(fromA);
    b.remove_prefix(done - fromA);
  }
  if (!ok && error == EPIPE && !alreadyPending) {
    const timespec now{0, 0};
    sigtimedwait(&pipe, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

}  // namespace

Printer::Printer() = default;

Printer::~Printer() {
  CloseFile();
}

void Printer::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  stalled_ = false;
}

void Printer::SetOutputPath(std::string path) {
  CloseFile();
  path_ = std::move(path);
  named_ = true;
}

bool Printer::Fail(const std::string& what, int error) {
  if (firstFailure_.empty()) {
    std::string reason = DescribeError(error);
    if (error == ENOENT) reason = "no such folder";  // with O_CREAT only a missing folder
    if (error == ELOOP && !named_) {
      reason = "a symbolic link: the printer's own file is not followed through links";
    }
    if (error == EAGAIN) {
      reason = "the printer took no bytes for " + std::to_string(kPrinterPatience.count() / 1000) +
               " seconds";
    }
    firstFailure_ = what + " " + path_ + " (" + reason + ")";
  }
  return false;
}

bool Printer::Open() {
  if (fd_ >= 0) return true;
  // Opened and written without waiting: a FIFO without a reader fails at once, and a write that
  // the printer takes no bytes of waits kPrinterPatience at most. The printer's own file in the
  // current folder is not followed through a link planted there; a path the user names is taken
  // as named (a link to a device, say).
  const int noFollow = named_ ? 0 : O_NOFOLLOW;
  fd_ = ::open(path_.c_str(),
               O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow, 0666);
  if (fd_ < 0) return Fail("cannot open", errno);
  return true;
}

namespace {

// What each printer byte becomes: plain characters and line feeds themselves, the upper half of
// the code page in UTF-8, control bytes and carriage returns nothing.
struct ByteText {
  char text[3] = {};
  std::uint8_t size = 0;
};

const std::array<ByteText, 256>& ByteTexts() {
  static const std::array<ByteText, 256> kTexts = [] {
    std::array<ByteText, 256> texts{};
    for (int byte = 0; byte < 256; ++byte) {
      ByteText& t = texts[static_cast<std::size_t>(byte)];
      if (byte == '\n' || (byte >= 32 && byte < 127)) {
        t.size = 1;
        t.text[0] = static_cast<char>(byte);
      } else if (byte >= 128) {
        const std::string utf8 = Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        t.size = static_cast<std::uint8_t>(std::min<std::size_t>(utf8.size(), 3));
        std::copy_n(utf8.begin(), t.size, t.text);
      }
    }
    return texts;
  }();
  return kTexts;
}

// The first byte from `in` on that is not a plain character (below 32 or above 126), or `end`.
// Eight bytes are looked at a time: the lowest flagged byte of a word is always such a byte
// (borrows and carries only flag bytes above one that is flagged itself).
const char* FirstSpecial(const char* in, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x8080808080808080u;
  while (end - in >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in, 8);
    const std::uint64_t below32 = (word - 32 * kOnes) & ~word & kHighBits;
    const std::uint64_t above126 = ((word + kOnes) | word) & kHighBits;
    const std::uint64_t special = below32 | above126;
    if (special != 0) return in + std::countr_zero(special) / 8;
    in += 8;
  }
  while (in != end && static_cast<unsigned char>(*in) >= 32 &&
         static_cast<unsigned char>(*in) < 127)
    ++in;
  return in;
}

}  // namespace

void AppendPrinterBytesAsText(std::string_view bytes, std::string& out) {
  const std::array<ByteText, 256>& texts = ByteTexts();
  const char* in = bytes.data();
  const char* const end = in + bytes.size();
  while (in != end) {
    const char* run = in;
    in = FirstSpecial(in, end);
    out.append(run, static_cast<std::size_t>(in - run));
    if (in == end) break;
    const ByteText& t = texts[static_cast<std::uint8_t>(*in)];
    out.append(t.text, t.size);
    ++in;
  }
}

namespace {

// Most writes are a line of plain characters, or its line end.
void AppendAsText(std::string_view bytes, std::string& out) {
  if (FirstSpecial(bytes.data(), bytes.data() + bytes.size()) == bytes.data() + bytes.size()) {
    out.append(bytes);
  } else {
    AppendPrinterBytesAsText(bytes, out);
  }
}

// Takes up to `skip` bytes off the front of `bytes`.
void SkipBytes(std::string_view& bytes, std::size_t& skip) {
  const std::size_t skipped = std::min(skip, bytes.size());
  skip -= skipped;
  bytes.remove_prefix(skipped);
}

}  // namespace

bool Printer::Write(std::string_view bytes, std::string_view more) {
  if (failing_) {
    if (okWritesLeft_ <= 0) return false;
    --okWritesLeft_;
  }
  if (bytes.empty() && more.empty()) return true;
  if (text_ != nullptr) {
    bytesWritten_ += bytes.size() + more.size();
    if (skip_ > 0) {
      SkipBytes(bytes, skip_);
      SkipBytes(more, skip_);
    }
    AppendAsText(bytes, *text_);
    if (more.size() == 2 && more[0] == '\r' && more[1] == '\n') {
      *text_ += '\n';
    } else {
      AppendAsText(more, *text_);
    }
    return true;
  }
  if (capturing_) {
    captured_.append(bytes).append(more);
    bytesWritten_ += bytes.size() + more.size();
    return true;
  }
  if (!Open()) return false;
  // Unbuffered: the outcome reported is the outcome on paper. After a write that the printer
  // took no bytes of for a while, the next ones do not wait again while it still takes none.
  int error = 0;
  const bool ok =
      WriteBoth(fd_, bytes, more, stalled_ ? std::chrono::milliseconds(0) : kPrinterPatience,
                bytesWritten_, error);
  stalled_ = !ok && error == EAGAIN;
  if (!ok) {
    Fail("cannot write to", error);
    if (error == EPIPE) CloseFile();  // a FIFO's next reader is a new start
  }
  return ok;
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
  // Every write goes straight to the file; nothing is held back.
}

}  // namespace sw

#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/text_console.h"
#include "platform/whole_file.h"

namespace sw {

namespace {

// Writes both parts whole. A reader that went away gives EPIPE, not the end of the program:
// SIGPIPE is held back during the write and a signal it raised is taken off again.
bool WriteBoth(int fd, std::string_view a, std::string_view b, std::uint64_t& written, int& error) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  sigset_t pending;
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  bool ok = true;
  while (!a.empty() || !b.empty()) {
    iovec parts[2] = {{const_cast<char*>(a.data()), a.size()},
                      {const_cast<char*>(b.data()), b.size()}};
    const ssize_t n = ::writev(fd, a.empty() ? parts + 1 : parts, a.empty() ? 1 : 2);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ok = false;
      break;
    }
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
}

void Printer::SetOutputPath(std::string path) {
  CloseFile();
  path_ = std::move(path);
}

bool Printer::Fail(const std::string& what, int error) {
  if (firstFailure_.empty()) {
    // With O_CREAT only a missing folder gives ENOENT.
    const std::string reason = error == ENOENT ? "no such folder" : DescribeError(error);
    firstFailure_ = what + " " + path_ + " (" + reason + ")";
  }
  return false;
}

bool Printer::Open() {
  if (fd_ >= 0) return true;
  // Opened without waiting (a FIFO without a reader fails at once), then written to as usual.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               0666);
  if (fd_ < 0) {
    return Fail("cannot open", errno);
  }
  const int flags = fcntl(fd_, F_GETFL);
  if (flags >= 0) fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

bool Printer::Write(std::string_view bytes, std::string_view more) {
  if (failing_) {
    if (okWritesLeft_ <= 0) return false;
    --okWritesLeft_;
  }
  if (bytes.empty() && more.empty()) return true;
  if (sink_) {
    sink_(bytes, more);
    bytesWritten_ += bytes.size() + more.size();
    return true;
  }
  if (capturing_) {
    captured_.append(bytes).append(more);
    bytesWritten_ += bytes.size() + more.size();
    return true;
  }
  if (!Open()) return false;
  // Unbuffered: the outcome reported is the outcome on paper.
  int error = 0;
  if (!WriteBoth(fd_, bytes, more, bytesWritten_, error)) {
    Fail("cannot write to", error);
    if (error == EPIPE) CloseFile();  // a FIFO's next reader is a new start
    return false;
  }
  return true;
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

/*
 * Connects the program's waits, polls, pauses and drawing to a real terminal. Keystrokes go from
 * ReadInput through the decoder into held_, and Deliver moves them on to the Pc's keyboard buffer
 * as room allows. Present composes and writes the frame, and records hasBlink_ and tooSmall_,
 * which the timeouts and the key handling then go by. RunTerminal begins the session before the
 * host exists and ends it before printing messages.
 */
#include "app/terminal/terminal_host.h"

#include "app/program_run.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <ostream>
#include <string_view>

#include "app/front_end.h"
#include "app/terminal/terminal_session.h"
#include "hosttools/data_directories.h"
#include "hosttools/exit_codes.h"
#include "platform/pc.h"

namespace sw {
namespace {

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Derived from the clock alone, so every caller agrees on the phase: 0 to 266 ms is on, 267 to 533
// off, 534 on again.
bool BlinkPhaseOn(std::int64_t nowMs) {
  return (nowMs / kBlinkHalfPeriodMs) % 2 == 0;
}

// A present from a poll is skipped when the last one is more recent than this.
constexpr std::int64_t kPollPresentMs = 30;
// Keystrokes held beyond the keyboard buffer; more are dropped.
constexpr std::size_t kHeldKeysLimit = 256;

}  // namespace

TerminalHost::TerminalHost(int inFd, int outFd, ColourDepth depth, int columns, int rows)
    : inFd_(inFd),
      outFd_(outFd),
      fixedSize_(columns > 0 && rows > 0),
      columns_(columns),
      rows_(rows),
      renderer_(depth) {
  UpdateSize();
}

void TerminalHost::UpdateSize() {
  if (fixedSize_) return;
  winsize size{};
  // The call can succeed and still report a size of zero, so both dimensions are checked before
  // they replace the current ones.
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
  } else {
    columns_ = kTerminalMinColumns;
    rows_ = kTerminalMinRows;
  }
}

void TerminalHost::Write(const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  // write may take only part of the bytes, so the rest is sent in further turns; a full
  // non-blocking terminal is waited for in steps of up to 100 ms.
  while (size > 0) {
    const ssize_t n = write(outFd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{outFd_, POLLOUT, 0};
        poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone; its hang-up ends the run
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void TerminalHost::Present(const Pc& pc) {
  // The request is taken before the frame is composed, so a resize during the drawing leaves a new
  // request for the next call. Invalidate is needed even at an unchanged size, because returning
  // from a suspension clears the screen.
  if (TerminalSession::TakeRedrawRequest()) {
    UpdateSize();
    renderer_.Invalidate();
  }
  const std::int64_t now = NowMs();
  const TerminalFrame frame = ComposeFrame(pc, columns_, rows_, BlinkPhaseOn(now));
  hasBlink_ = frame.hasBlink;
  tooSmall_ = columns_ < kTerminalMinColumns || rows_ < kTerminalMinRows;
  Write(renderer_.Render(frame));
  lastPresentMs_ = now;
}

int TerminalHost::NextTimeout(int limitMs) const {
  std::int64_t timeout = limitMs;
  const std::int64_t now = NowMs();
  const auto consider = [&](std::int64_t ms) {
    // A deadline already past becomes 0, since a negative value would make poll wait for ever.
    ms = std::max<std::int64_t>(ms, 0);
    if (timeout < 0 || ms < timeout) timeout = ms;
  };
  if (const auto deadline = decoder_.Deadline()) consider(*deadline - now);
  // Time left in the current phase: at 600 ms, 600 % 267 is 66, so 201 ms remain until the change
  // at 801.
  if (hasBlink_) consider(kBlinkHalfPeriodMs - now % kBlinkHalfPeriodMs);
  if (escDelivered_ && escReadAt_ >= 0) {
    consider(escReadAt_ + TerminalKeyDecoder::kEscTimeoutMs - now);
  }
  return static_cast<int>(std::min<std::int64_t>(timeout, 1 << 30));
}

bool TerminalHost::ReadInput(int timeoutMs) {
  // A redraw request (a resize) ends the wait too; Present takes it.
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {TerminalSession::WakeFd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  const int ready = poll(fds, count, timeoutMs);
  const pollfd& p = fds[0];
  std::vector<std::string> keys;
  // Input is tested before the hang-up flags, so bytes that arrived ahead of a hang-up are still
  // read.
  if (ready > 0 && (p.revents & POLLIN) != 0) {
    char buffer[512];
    const ssize_t n = read(inFd_, buffer, sizeof buffer);
    if (n == 0) throw ProgramEnd{kExitError};  // the terminal has gone
    if (n > 0) keys = decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), NowMs());
  } else if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    throw ProgramEnd{kExitError};
  }
  // Runs after a timeout as well, which is how an Esc with nothing behind it becomes a keystroke.
  for (std::string& key : decoder_.Expire(NowMs())) keys.push_back(std::move(key));
  for (std::string& key : keys) {
    if (!tooSmall_ && held_.size() < kHeldKeysLimit) held_.push_back(std::move(key));
  }
  // The wake-up byte stays in the pipe until Present takes the request, so a caller that loops
  // must present or its next wait ends at once.
  return ready > 0 && count == 2 && (fds[1].revents & POLLIN) != 0;
}

void TerminalHost::Deliver(Pc& pc, bool fromWait) {
  if (tooSmall_) return;
  // Stops at the first keystroke that cannot go yet, which keeps the typed order.
  while (!held_.empty()) {
    if (escDelivered_) {
      if (pc.keyboard.Pending() > 0) return;  // the Esc has not been read yet
      const std::int64_t now = NowMs();
      if (escReadAt_ < 0) escReadAt_ = now;
      // Read just now: the program may be asking whether a second code follows.
      if (!fromWait && now - escReadAt_ < TerminalKeyDecoder::kEscTimeoutMs) return;
      escDelivered_ = false;
      escReadAt_ = -1;
    }
    const std::string& key = held_.front();
    const bool loneEsc = key.size() == 1 && static_cast<std::uint8_t>(key[0]) == kKeyEsc;
    // With the Esc alone in the buffer, Pending() falling to 0 later proves that it was read.
    if (loneEsc && pc.keyboard.Pending() > 0) return;
    // A keystroke goes in whole or not at all: with 14 bytes pending, one of two bytes would make
    // 16, above 15, and stays held.
    if (pc.keyboard.Pending() + key.size() > kTypeAheadKeys) return;
    pc.keyboard.Push(key);
    held_.pop_front();
    if (loneEsc) {
      escDelivered_ = true;
      escReadAt_ = -1;
    }
  }
}

void TerminalHost::WaitForKey(Pc& pc) {
  for (;;) {
    // Delivering first lets keys held from earlier polls or pauses end the wait without a redraw.
    Deliver(pc, true);
    if (pc.keyboard.Pending() > 0) return;
    Present(pc);
    ReadInput(NextTimeout(-1));
  }
}

void TerminalHost::PollKeys(Pc& pc) {
  ReadInput(0);
  Deliver(pc, false);
  // Keys are read at every poll but drawing is limited: after a present at 1000 ms, a poll at 1020
  // skips it and one at 1030 draws.
  if (NowMs() - lastPresentMs_ >= kPollPresentMs) Present(pc);
}

void TerminalHost::Sleep(Pc& pc, int ms) {
  Present(pc);
  const std::int64_t end = NowMs() + std::max(ms, 0);
  for (;;) {
    // Recomputed each turn, because a key, a blink change or a resize ends a wait early without
    // ending the pause.
    const std::int64_t left = end - NowMs();
    if (left <= 0) break;
    const bool blinkOn = BlinkPhaseOn(NowMs());
    const bool redraw = ReadInput(NextTimeout(static_cast<int>(left)));
    if (redraw || (hasBlink_ && BlinkPhaseOn(NowMs()) != blinkOn)) Present(pc);
  }
  // A pause of 0 ms or less never enters a wait above, so input is collected once here before
  // delivery.
  ReadInput(0);
  Deliver(pc, false);
}

void TerminalHost::Sound(int hz) {
  if (hz > 0) Write("\a");
}

ColourDepth ColourDepthFor(const char* term, const char* colorTerm) {
  const std::string_view colour = colorTerm != nullptr ? colorTerm : "";
  // COLORTERM is looked at first, so it wins even when TERM names the Linux console.
  if (colour == "truecolor" || colour == "24bit") return ColourDepth::TrueColour;
  const std::string_view name = term != nullptr ? term : "";
  if (name == "linux" || name.rfind("linux-", 0) == 0) return ColourDepth::Ansi16;
  return ColourDepth::TrueColour;
}

int RunTerminal(const CommandLine& line, const std::function<int(Pc&)>& program,
                std::ostream& err) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    err << "stellwright: the terminal front-end needs a terminal on standard input and output\n";
    return kExitUsage;
  }
  TerminalSession session;
  std::string problem;
  if (!session.Begin(STDIN_FILENO, STDOUT_FILENO, problem)) {
    err << "stellwright: cannot use the terminal: " << problem << '\n';
    return kExitError;
  }
  int code = kExitOk;
  std::string failure;
  std::string printerNotice;
  {
    // The inner block destroys the Pc and then the host it was built on before the session ends;
    // code and both messages are declared outside to outlive them.
    TerminalHost host(STDIN_FILENO, STDOUT_FILENO,
                      ColourDepthFor(std::getenv("TERM"), std::getenv("COLORTERM")));
    auto pc = std::make_unique<Pc>(host);
    ConfigurePc(*pc,
                {line.programArgs, line.clockStart, line.printerPath, DefaultDataDirectories()});
    code = RunProgramOn(*pc, program, failure);
    printerNotice = PrinterNotice(*pc);
  }
  session.End();
  // Told once the terminal is back as it was, so that it is not drawn over.
  if (!printerNotice.empty()) err << "stellwright: " << printerNotice << '\n';
  if (!failure.empty()) err << "stellwright: error: " << failure << '\n';
  return code;
}

}  // namespace sw

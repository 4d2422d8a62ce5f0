#include "app/terminal/terminal_session.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace sw {
namespace {

// Shared with the signal handlers, which may use only async-signal-safe calls (write,
// tcsetattr, sigaction, raise).
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kLeaveSequence[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr int kMaxSignal = 65;

volatile std::sig_atomic_t g_active = 0;
volatile std::sig_atomic_t g_redraw = 0;
int g_inFd = -1, g_outFd = -1;
// A byte in this pipe wakes a wait that began after the request was looked at.
int g_wakeRead = -1, g_wakeWrite = -1;
termios g_saved{}, g_raw{};
struct sigaction g_previous[kMaxSignal];
bool g_atexitInstalled = false;

void WriteAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, text, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += n;
    size -= static_cast<std::size_t>(n);
  }
}

void Leave() {
  WriteAll(g_outFd, kLeaveSequence, sizeof kLeaveSequence - 1);
  tcsetattr(g_inFd, TCSADRAIN, &g_saved);
}

void Enter() {
  tcsetattr(g_inFd, TCSADRAIN, &g_raw);
  WriteAll(g_outFd, kEnterSequence, sizeof kEnterSequence - 1);
}

void RestoreAtExit() {
  if (g_active) {
    g_active = 0;
    Leave();
  }
}

void OnEndingSignal(int sig) {
  const int savedErrno = errno;
  if (g_active) {
    g_active = 0;
    Leave();
  }
  // Whatever handled the signal before (the default, a sanitizer's report) now does.
  sigaction(sig, &g_previous[sig], nullptr);
  errno = savedErrno;
  // A fault happens again when the handler returns; other signals are sent again.
  if (sig != SIGSEGV && sig != SIGBUS && sig != SIGFPE && sig != SIGILL) raise(sig);
}

void RequestRedraw() {
  g_redraw = 1;
  if (g_wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_wakeWrite, &byte, 1);  // a full pipe wakes too
  }
}

void OnWindowChange(int) {
  const int savedErrno = errno;
  RequestRedraw();
  errno = savedErrno;
}

void OnSuspend(int) {
  const int savedErrno = errno;
  const bool wasActive = g_active != 0;
  if (wasActive) Leave();
  struct sigaction ours {};
  sigaction(SIGTSTP, nullptr, &ours);
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until continued
  sigaction(SIGTSTP, &ours, nullptr);
  if (wasActive) Enter();
  RequestRedraw();
  errno = savedErrno;
}

void Install(int sig, void (*handler)(int), bool keepPrevious) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a resize wakes a waiting poll
  sigaction(sig, &action, keepPrevious ? &g_previous[sig] : nullptr);
}

}  // namespace

bool TerminalSession::Begin(int inFd, int outFd, std::string& error) {
  if (g_active) {
    error = "the terminal is in use already";
    return false;
  }
  if (!isatty(inFd) || !isatty(outFd)) {
    error = "standard input and output are not a terminal";
    return false;
  }
  if (tcgetattr(inFd, &g_saved) != 0) {
    error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return false;
  }
  g_inFd = inFd;
  g_outFd = outFd;
  g_raw = g_saved;
  g_raw.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  g_raw.c_oflag &= ~OPOST;
  g_raw.c_lflag &= ~(ECHO | ICANON | IEXTEN);  // ISIG stays: Ctrl+C interrupts
  g_raw.c_cflag |= CS8;
  g_raw.c_cc[VMIN] = 1;
  g_raw.c_cc[VTIME] = 0;
  if (g_wakeRead < 0) {
    int ends[2];
    if (pipe(ends) == 0) {
      for (const int end : ends) {
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
      }
      g_wakeRead = ends[0];
      g_wakeWrite = ends[1];
    }  // without it a resize shows at the next key or blink
  }

  for (int sig : kEndingSignals) Install(sig, OnEndingSignal, true);
  Install(SIGWINCH, OnWindowChange, true);
  Install(SIGTSTP, OnSuspend, true);
  if (!g_atexitInstalled) {
    std::atexit(RestoreAtExit);
    g_atexitInstalled = true;
  }
  g_redraw = 0;
  g_active = 1;
  Enter();
  return true;
}

void TerminalSession::End() {
  if (g_inFd < 0) return;
  RestoreAtExit();
  for (int sig : kEndingSignals) sigaction(sig, &g_previous[sig], nullptr);
  sigaction(SIGWINCH, &g_previous[SIGWINCH], nullptr);
  sigaction(SIGTSTP, &g_previous[SIGTSTP], nullptr);
  g_inFd = g_outFd = -1;
}

bool TerminalSession::TakeRedrawRequest() {
  // The wake-up bytes are taken first: a request that comes after this wakes the next wait.
  if (g_wakeRead >= 0) {
    char bytes[64];
    while (read(g_wakeRead, bytes, sizeof bytes) > 0) {
    }
  }
  if (!g_redraw) return false;
  g_redraw = 0;
  return true;
}

int TerminalSession::WakeFd() {
  return g_wakeRead;
}

}  // namespace sw

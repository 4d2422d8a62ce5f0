// The terminal's state while the terminal front-end runs: raw keys (no echo, no line editing,
// Ctrl+C still interrupting), the alternate screen, no auto-wrap, the cursor hidden. The state
// the terminal had is restored on every way out: End, a normal exit (atexit), and the signals
// that end the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT). Ctrl+Z (SIGTSTP) restores it while the process is stopped and sets it up again after.
#pragma once

#include <string>

namespace sw {

class TerminalSession {
 public:
  TerminalSession() = default;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession() { End(); }

  // false (with the reason in error) when the terminal cannot be set up.
  bool Begin(int inFd, int outFd, std::string& error);
  void End();

  // Whether the terminal was resized (SIGWINCH), or came back from a suspension, since the last
  // call: what it shows must be drawn anew.
  static bool TakeRedrawRequest();
  // Readable once a redraw is requested after the last TakeRedrawRequest, so that a wait for keys
  // that polls it too cannot miss the request (-1 when there is none).
  static int WakeFd();
};

}  // namespace sw

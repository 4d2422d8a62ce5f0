// The terminal front-end: the program on the terminal of standard input and output (see
// screen_renderer.h for what it shows, key_decoder.h for how keys are read).
//
// - The clock is the real one, or a virtual one from --clock (pauses then still take real time).
// - Keys are read whenever the program waits, polls or pauses, and held by the host until the
//   PC's keyboard buffer has room (15 bytes). A lone Esc is delivered only into an empty
//   buffer, and the keystroke after it only once the Esc has been read and the program waits for
//   a key or some time has passed, so that Esc is never mistaken for the start of an extended key.
// - Every tone the program starts rings the terminal's bell.
// - While the terminal is smaller than 80 x 25 it shows a message, the program gets no keys, and
//   keys typed meanwhile are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/terminal/key_decoder.h"
#include "app/terminal/screen_renderer.h"
#include "platform/host.h"

namespace sw {

struct CommandLine;

// Milliseconds that blinking text shows and hides (the CGA blinks at about 1.9 Hz).
inline constexpr std::int64_t kBlinkHalfPeriodMs = 267;
// Bytes the PC's keyboard buffer holds.
inline constexpr std::size_t kTypeAheadKeys = 15;

class TerminalHost : public Host {
 public:
  // Reads keys from inFd, draws on outFd. The terminal's size is asked of outFd; columns and
  // rows above 0 fix it instead (tests).
  TerminalHost(int inFd, int outFd, ColourDepth depth, int columns = 0, int rows = 0);

  void WaitForKey(Pc& pc) override;
  void PollKeys(Pc& pc) override;
  void Sleep(Pc& pc, int ms) override;
  void Sound(int hz) override;
  void Present(const Pc& pc) override;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  // Waits up to timeoutMs (-1 for ever) for bytes, or for a redraw request, and decodes what
  // came; resolves a lone Esc whose time is up. Whether a redraw request ended the wait.
  bool ReadInput(int timeoutMs);
  // Moves held keystrokes into the keyboard buffer; fromWait: the program waits for a key.
  void Deliver(Pc& pc, bool fromWait);
  // Milliseconds until the host must look again (Esc timeout, blink), at most limitMs (-1 none).
  int NextTimeout(int limitMs) const;
  void UpdateSize();
  void Write(const std::string& bytes);

  int inFd_, outFd_;
  bool fixedSize_;
  int columns_, rows_;
  TerminalKeyDecoder decoder_;
  TerminalRenderer renderer_;
  std::deque<std::string> held_;
  bool escDelivered_ = false;    // the last keystroke delivered was a lone Esc
  std::int64_t escReadAt_ = -1;  // when it was seen read, -1 not yet
  bool hasBlink_ = false;        // the screen shown has blinking cells
  bool tooSmall_ = false;        // the terminal shows the message instead of the screen
  std::int64_t lastPresentMs_ = -1;
};

// Colours for a terminal of this TERM (and COLORTERM): 24-bit, except on the Linux console.
ColourDepth ColourDepthFor(const char* term, const char* colorTerm);

// Runs program in the terminal; returns the exit code. Messages go to err once the terminal is
// restored.
int RunTerminal(const CommandLine& line, const std::function<int(Pc&)>& program, std::ostream& err);

}  // namespace sw

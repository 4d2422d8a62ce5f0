// The headless front-end: runs the program on a virtual clock, typing the keys of a key script,
// writing screenshots to a folder. Nothing waits in wall time, so a run is fast and reproducible.
//
// How a script is played:
// - Keys are typed one keystroke at a time (an extended key's two bytes together), and only when
//   the keyboard queue is empty: the program reads or polls, finds nothing, and the host types the
//   next key of the script. Keys typed ahead therefore never pile up in the queue.
// - {Shot NAME} is taken when the program next looks for a key (reads or polls) after every key
//   before it has been read.
// - {Wait MS} starts at that same moment (the first time the program looks for a key after the
//   keys before it were read) and holds back what follows it until the virtual clock has moved on
//   by MS milliseconds. A program that reads a key meanwhile has the clock moved on to that moment
//   (the user sat and waited); a program that polls sees nothing until then. Waits add up.
// - Every poll that delivers nothing moves the virtual clock on by 1 ms, so a loop that does
//   nothing but poll for a key still reaches the time limit.
// - When the program reads a key and the script is used up, the run ends (exit code 0). A program
//   that ends by itself before the script is used up gets a note on the error stream.
// - When the virtual clock passes the time limit at a wait, poll or pause, the run ends with
//   exit code 3.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/key_script.h"
#include "hosttools/exit_codes.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace sw {

// Virtual milliseconds that a poll without a key costs.
inline constexpr std::int64_t kPollCostMs = 1;

struct HeadlessOptions {
  KeyScript script;
  DateTime clockStart{};           // 1989-04-03 09:05:00.00, a Monday
  std::string screensDirectory;    // empty: no screenshots
  std::string printerPath;         // empty: the printer's default (LPT1.PRN)
  std::int64_t maxSeconds = 3600;  // of virtual time
  std::vector<std::string> programArgs;
  std::vector<std::string> dataDirectories;  // empty: none, the shipped files are not found
};

class HeadlessHost : public Host {
 public:
  // err receives the messages of the run (failed screenshots, the time limit).
  HeadlessHost(const HeadlessOptions& options, std::ostream& err);

  void WaitForKey(Pc& pc) override;
  void PollKeys(Pc& pc) override;
  void Sleep(Pc& pc, int ms) override;
  void Sound(int hz) override { tone_ = hz; }

  // Writes DIR/name.png and DIR/name.txt (nothing without a screens folder); false on failure.
  bool WriteScreenshot(const Pc& pc, const std::string& name);

  bool TimedOut() const { return timedOut_; }
  bool ScreenshotFailed() const { return screenshotFailed_; }
  bool ScriptUsedUp() const { return next_ >= options_.script.steps.size(); }
  int Tone() const { return tone_; }

 private:
  // Runs the steps that are due; true when a keystroke was typed.
  bool DeliverDue(Pc& pc);
  void CheckTimeLimit(const Pc& pc);

  const HeadlessOptions& options_;
  std::ostream& err_;
  std::size_t next_ = 0;               // next step of the script
  std::optional<std::int64_t> dueAt_;  // elapsed ms before which the next step waits
  bool timedOut_ = false;
  bool screenshotFailed_ = false;
  bool warnedNoScreens_ = false;
  int tone_ = 0;
};

// Runs program on a fresh Pc set up from the options; returns the exit code. Messages go to err.
int RunHeadless(const HeadlessOptions& options, const std::function<int(Pc&)>& program,
                std::ostream& err);

}  // namespace sw

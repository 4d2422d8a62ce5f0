/*
 * Plays a key script against a program that runs on a Pc. RunHeadless sets up both, and after that
 * the script moves on only when the program's reads and polls reach WaitForKey and PollKeys, which
 * run the steps now due through DeliverDue. The script position and the pending wait carry over
 * from call to call. A ProgramEnd thrown by a host method unwinds the program and becomes the exit
 * code in RunProgramOn.
 */
#include "app/headless_host.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <type_traits>

#include "app/program_run.h"
#include "files/whole_file.h"
#include "hosttools/png_file.h"
#include "platform/pc.h"
#include "platform/screen_image.h"

namespace sw {

// The options are kept by reference, so they must outlive the host.
HeadlessHost::HeadlessHost(const HeadlessOptions& options, std::ostream& err)
    : options_(options), err_(err) {}

bool HeadlessHost::DeliverDue(Pc& pc) {
  if (pc.keyboard.Pending() > 0) return false;  // the program has not read the last key yet
  const std::vector<ScriptStep>& steps = options_.script.steps;
  while (next_ < steps.size()) {
    if (dueAt_ && pc.clock.ElapsedMs() < *dueAt_) return false;
    dueAt_.reset();
    // The step counts as used once it is taken, so ScriptUsedUp is already true while the last key
    // still sits in the queue.
    const ScriptStep& step = steps[next_++];
    if (const auto* key = std::get_if<ScriptKey>(&step)) {
      pc.keyboard.Push(key->bytes);
      return true;
    }
    if (const auto* shot = std::get_if<ScriptShot>(&step)) {
      WriteScreenshot(pc, shot->name);
    } else if (const auto* wait = std::get_if<ScriptWait>(&step)) {
      // {Wait 500} met at 200 ms sets 700; the loop then comes round and stops at the time check
      // until the clock gets there. A second wait is counted from the moment the first is over.
      dueAt_ = pc.clock.ElapsedMs() + wait->ms;
    }
  }
  return false;
}

void HeadlessHost::CheckTimeLimit(const Pc& pc) {
  if (pc.clock.ElapsedMs() > options_.maxSeconds * 1000) {
    // RunProgramOn passes on only the exit code, so this flag is how RunHeadless tells a time
    // limit from a program that returned the same code.
    timedOut_ = true;
    throw ProgramEnd{kExitTimeLimit};
  }
}

void HeadlessHost::WaitForKey(Pc& pc) {
  CheckTimeLimit(pc);
  for (;;) {
    if (DeliverDue(pc) || pc.keyboard.Pending() > 0) return;
    const std::int64_t now = pc.clock.ElapsedMs();
    // A wait at the end of the script leaves dueAt_ set with no step behind it. The clock is moved
    // on once, then dueAt_ is no longer ahead and the run ends below.
    if (dueAt_ && *dueAt_ > now) {
      // The user waits before typing on: the time passes at once.
      pc.clock.Advance(*dueAt_ - now);
      CheckTimeLimit(pc);
      continue;
    }
    throw ProgramEnd{kExitOk};  // the script is used up
  }
}

void HeadlessHost::PollKeys(Pc& pc) {
  CheckTimeLimit(pc);
  if (DeliverDue(pc)) return;
  pc.clock.Advance(kPollCostMs);
  CheckTimeLimit(pc);
}

void HeadlessHost::Sleep(Pc& pc, int ms) {
  (void)ms;  // the virtual clock has already moved on
  CheckTimeLimit(pc);
}

bool HeadlessHost::WriteScreenshot(const Pc& pc, const std::string& name) {
  if (options_.screensDirectory.empty()) {
    // RunHeadless asks for "final" on its own account, so that name alone gives no warning.
    if (!warnedNoScreens_ && name != "final") {
      err_ << "stellwright: screenshots are not written without --screens DIR\n";
      warnedNoScreens_ = true;
    }
    return true;
  }
  const std::filesystem::path base = std::filesystem::path(options_.screensDirectory) / name;
  const std::string png = base.string() + ".png";
  const std::string txt = base.string() + ".txt";
  std::string reason;
  bool ok = WritePng(png, RenderScreenPalette(pc, true), &reason);
  if (!ok) err_ << "stellwright: cannot write the screenshot " << png << " (" << reason << ")\n";
  if (!WriteWholeFile(txt, ScreenText(pc), reason)) {
    err_ << "stellwright: cannot write the screenshot " << txt << " (" << reason << ")\n";
    ok = false;
  }
  if (!ok) screenshotFailed_ = true;
  return ok;
}

int RunHeadless(const HeadlessOptions& options, const std::function<int(Pc&)>& program,
                std::ostream& err) {
  if (!options.screensDirectory.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.screensDirectory, ec);
    if (ec || !std::filesystem::is_directory(options.screensDirectory)) {
      err << "stellwright: cannot create the screenshot folder " << options.screensDirectory
          << '\n';
      return kExitUsage;
    }
  }

  HeadlessHost host(options, err);
  auto pc = std::make_unique<Pc>(host);
  ConfigurePc(
      *pc, {options.programArgs, options.clockStart, options.printerPath, options.dataDirectories});
  std::string failure;
  int code = RunProgramOn(*pc, program, failure);
  if (const std::string notice = PrinterNotice(*pc); !notice.empty()) {
    err << "stellwright: " << notice << '\n';
  }
  // A program that failed with an exception returns here, before the final screenshot.
  if (!failure.empty()) {
    err << "stellwright: error: " << failure << '\n';
    return kExitError;
  }
  if (host.TimedOut()) {
    err << "stellwright: stopped after " << options.maxSeconds
        << " seconds of virtual time (the time limit, --max-seconds)\n";
  }
  if (!host.TimedOut() && !host.ScriptUsedUp()) {
    err << "stellwright: note: the program ended before the key script did\n";
  }
  host.WriteScreenshot(*pc, "final");
  // A failed screenshot replaces only a successful code; the time limit's or the program's own
  // code is kept.
  if (host.ScreenshotFailed() && code == kExitOk) code = kExitError;
  return code;
}

}  // namespace sw

#include "batch/batch_machine.h"

#include "console/console.h"
#include "hosttools/exit_codes.h"
#include "storage/sector_files.h"

namespace sw::batch {

namespace {

// A batch operation never needs this much virtual time or this many key waits; beyond them it
// would be stuck in a loop that no answer ends.
constexpr std::int64_t kVirtualTimeLimitMs = 7LL * 24 * 3600 * 1000;
constexpr std::int64_t kWaitLimit = 10'000'000;
constexpr int kExitStuck = 1;

}  // namespace

void BatchHost::CheckLimits(const Pc& pc) const {
  if (pc.clock.ElapsedMs() > kVirtualTimeLimitMs || waits_ > kWaitLimit) {
    throw ProgramEnd{kExitStuck};
  }
}

void BatchHost::WaitForKey(Pc& pc) {
  ++waits_;
  CheckLimits(pc);
  if (watcher_) watcher_(pc, true);
  pc.keyboard.Push(' ');
}

void BatchHost::PollKeys(Pc& pc) {
  ++waits_;
  CheckLimits(pc);
  if (pc.keyboard.Pending() > 0) return;
  if (watcher_) watcher_(pc, false);
  pc.clock.Advance(1);
}

void BatchHost::Clear() {
  watcher_ = nullptr;
  waits_ = 0;
}

BatchMachine::BatchMachine(const DateTime& start)
    : pc(std::make_unique<Pc>(host)), state(std::make_unique<ProgramState>(*pc)) {
  Start(start);
}

void BatchMachine::Restart(const DateTime& start) {
  host.Clear();
  pc->keyboard.Clear();
  pc->printer.CaptureText(nullptr);
  // What entering the graphics screen leaves as it was: the text colours.
  pc->console.SetTextColour(7);
  pc->console.SetTextBackground(0);
  pc->graphics.SetDiscarding(false);
  state = std::make_unique<ProgramState>(*pc);
  Start(start);
}

void BatchMachine::Start(const DateTime& start) {
  pc->clock.UseVirtual(start);
  ProgramState& s = *state;
  s.systemCount = 0;
  s.beepOn = false;
  s.displayPalette = DisplayPalette::Colour;
  s.securityLevel = 0;
  EnterGraphicsScreen(s);
  s.ReportMode = ReportKind::Interactive;
  s.random.SeedFromClock(pc->clock);
}

void BatchMachine::LoadGrid(const SectorGrid& grid) {
  SetSector(*state, grid);
}

}  // namespace sw::batch

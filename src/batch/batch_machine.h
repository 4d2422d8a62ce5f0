// The emulated PC on which the batch commands run the program's own operations, without a
// display: a host that answers every key wait by itself, on a virtual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace sw::batch {

// Answers every key wait with a space, as a user going on would, and lets a watcher look at the
// machine first (a page is taken from the screen where a user would look at it). A poll delivers
// nothing and moves the clock on by 1 ms. A run that waits or polls without end is stopped with
// ProgramEnd once it passes the limits.
class BatchHost : public Host {
 public:
  // Called when the program looks for a key; waiting is false for a poll. It may inspect the
  // machine.
  using Watcher = std::function<void(Pc& pc, bool waiting)>;

  void SetWatcher(Watcher watcher) { watcher_ = std::move(watcher); }

  void WaitForKey(Pc& pc) override;
  void PollKeys(Pc& pc) override;
  void Sleep(Pc&, int) override {}
  void Sound(int) override {}

  std::int64_t Waits() const { return waits_; }
  // Forgets the watcher and the count of waits.
  void Clear();

 private:
  void CheckLimits(const Pc& pc) const;

  Watcher watcher_;
  std::int64_t waits_ = 0;
};

// A program just started: the switches C, P, T and S (colour display, no printer question, no
// title, no beep), the graphics screen entered and the random source seeded from the clock, as
// the start-up leaves them; the virtual clock starts at `start`.
class BatchMachine {
 public:
  explicit BatchMachine(const DateTime& start = DateTime{});
  BatchMachine(const BatchMachine&) = delete;
  BatchMachine& operator=(const BatchMachine&) = delete;

  BatchHost host;
  std::unique_ptr<Pc> pc;
  std::unique_ptr<ProgramState> state;

  // Puts the grid in memory as loading a file does (the system count follows it).
  void LoadGrid(const SectorGrid& grid);

  // Makes the machine a program just started again, as the constructor leaves it, keeping the
  // devices and their memory: batch commands set up one machine for all their sectors.
  void Restart(const DateTime& start = DateTime{});

 private:
  void Start(const DateTime& start);
};

// A machine for each worker of a batch shared out over threads, made when the worker first asks
// for it (on its own thread) and kept for the worker's further sectors.
class WorkerMachines {
 public:
  explicit WorkerMachines(unsigned workers) : machines_(workers) {}
  BatchMachine& Of(unsigned worker) {
    std::unique_ptr<BatchMachine>& machine = machines_[worker];
    if (!machine) machine = std::make_unique<BatchMachine>();
    return *machine;
  }
  unsigned Count() const { return static_cast<unsigned>(machines_.size()); }

 private:
  std::vector<std::unique_ptr<BatchMachine>> machines_;
};

// Switches the machine's drawing off for its lifetime (see Graphics::SetDiscarding), when
// `discard` is true, and back to what it was at the end.
class DrawingSwitch {
 public:
  DrawingSwitch(BatchMachine& machine, bool discard)
      : graphics_(machine.pc->graphics), was_(graphics_.Discarding()) {
    if (discard) graphics_.SetDiscarding(true);
  }
  ~DrawingSwitch() { graphics_.SetDiscarding(was_); }
  DrawingSwitch(const DrawingSwitch&) = delete;
  DrawingSwitch& operator=(const DrawingSwitch&) = delete;

 private:
  Graphics& graphics_;
  bool was_;
};

}  // namespace sw::batch

// The boundary between the emulated PC and the outside world. A front-end (headless runner,
// window, terminal) implements Host; the program never sees it, only the Pc's devices.
#pragma once

namespace sw {

class Pc;

// Thrown by a host to end the run from inside a wait (script exhausted, window closed twice,
// virtual time limit passed). Only the front-end's main catches it.
struct ProgramEnd {
  int exitCode = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // The program waits for a key and the keyboard queue is empty. The host must push at least one
  // byte into pc.keyboard (moving the clock on if its keys are due later), or throw ProgramEnd.
  virtual void WaitForKey(Pc& pc) = 0;

  // The program asks whether a key is waiting: the host delivers whatever keys are due by now.
  virtual void PollKeys(Pc& pc) = 0;

  // The program pauses. The clock has already been moved on by ms (virtual clock); a real-time
  // host sleeps for that long while keeping its display responsive.
  virtual void Sleep(Pc& pc, int ms) = 0;

  // Speaker output: a square wave of hz, or silence for 0.
  virtual void Sound(int hz) = 0;

  // The screen may have changed; called at every wait and pause.
  virtual void Present(const Pc& pc) { (void)pc; }
};

// A host that never delivers keys: every wait ends the run. For tests that drive devices only.
class NullHost : public Host {
 public:
  void WaitForKey(Pc&) override { throw ProgramEnd{0}; }
  void PollKeys(Pc&) override {}
  void Sleep(Pc&, int) override {}
  void Sound(int) override {}
};

}  // namespace sw

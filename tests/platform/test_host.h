// A host for device tests: keys come from a script, sounds and sleeps are recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"

namespace sw::test {

class ScriptHost : public NullHost {
 public:
  // Each WaitForKey delivers the next chunk; none left ends the run.
  std::deque<std::string> chunks;
  // Delivered by the next PollKeys.
  std::string onPoll;
  std::vector<int> sounds;
  std::vector<int> sleeps;
  int presents = 0;
  int polls = 0;

  void WaitForKey(Pc& pc) override {
    if (chunks.empty()) throw ProgramEnd{3};
    pc.keyboard.Push(chunks.front());
    chunks.pop_front();
  }
  void PollKeys(Pc& pc) override {
    ++polls;
    pc.keyboard.Push(onPoll);
    onPoll.clear();
  }
  void Sleep(Pc&, int ms) override { sleeps.push_back(ms); }
  void Sound(int hz) override { sounds.push_back(hz); }
  void Present(const Pc&) override { ++presents; }
};

}  // namespace sw::test

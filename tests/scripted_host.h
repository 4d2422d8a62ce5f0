// The host of every test that drives the emulated PC: keys come from a script, one entry at each
// key wait, and the run ends with ProgramEnd when the script is used up. The host keeps what the
// run showed and did (the text screen at every key wait and pause, the pauses, sounds, polls), so
// that a test can check a warning that was cleared or scrolled away. Limits on polls and paused
// time keep a run that only animates or polls from going on for ever, and hooks let a test look
// at the machine at a wait, a poll or a pause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"

namespace sw::test {

// The exit code of the ProgramEnd that ends a run at the end of its script or at a limit.
inline constexpr int kScriptEnded = 99;

// The text screen at one moment: a row per line, trailing blanks removed, the bytes as the
// console holds them (the graphics screen's 40 columns in a graphics mode). It reads as its rows
// (screen[4], a range-for) and as one text with "\n" after every row (find, Shows), for a text
// that may span rows.
struct TextScreen {
  TextScreen() = default;
  explicit TextScreen(const Pc& pc) {
    for (int row = 0; row < kTextRows; ++row) {
      rows.push_back(pc.console.RowText(row));
      text += rows.back() + "\n";
    }
  }

  std::vector<std::string> rows;
  std::string text;

  // Row 0..24.
  const std::string& operator[](std::size_t row) const { return rows.at(row); }
  std::size_t find(std::string_view part, std::size_t from = 0) const {
    return text.find(part, from);
  }
  bool Shows(std::string_view part) const { return text.find(part) != std::string::npos; }
  auto begin() const { return rows.begin(); }
  auto end() const { return rows.end(); }
  bool operator==(const TextScreen& other) const { return rows == other.rows; }
  friend std::ostream& operator<<(std::ostream& out, const TextScreen& screen) {
    return out << "\n" << screen.text;
  }
};

class ScriptedHost : public Host {
 public:
  // The script: each key wait delivers the next entry whole (one key, an extended key's two
  // bytes, or a run of bytes typed at once).
  std::deque<std::string> keys;
  // When not empty, each key wait after the script gets this key: the run never ends at a wait.
  std::string keyAfterScript;
  // Delivered by the next poll, as if typed while the program works.
  std::string keysAtNextPoll;
  // When not 0, the key "k" arrives during this pause (counted from 1 over the run).
  int keyDuringPause = 0;
  // Limits of a run (0: none): polls, and milliseconds paused in all.
  int pollLimit = 0;
  std::int64_t pauseLimitMs = 0;
  // Whether the text screens are kept (a fuzz run keeps none, to stay fast).
  bool keepScreens = true;

  // Called at every key wait (before its key is delivered), poll and pause.
  std::function<void(Pc&)> onWait;
  std::function<void(Pc&)> onPoll;
  std::function<void(Pc&, int ms)> onPause;

  // What the run showed and did.
  struct Pause {
    int ms = 0;
    TextScreen screen;  // during the pause
  };
  std::vector<TextScreen> screens;  // at every key wait, in order
  std::vector<Pause> pauses;
  std::vector<int> sounds;  // the speaker's frequencies, 0 for silence
  int waits = 0;
  int polls = 0;
  int presents = 0;
  std::int64_t pausedMs = 0;

  // Adds the keys to the script, one byte a key wait.
  void Type(std::string_view bytes) {
    for (char byte : bytes) keys.emplace_back(1, byte);
  }
  // Starts a fresh run: the new script, nothing of what the earlier runs showed and did.
  void Restart(std::vector<std::string> script) {
    keys.assign(script.begin(), script.end());
    screens.clear();
    pauses.clear();
    sounds.clear();
    waits = polls = presents = 0;
    pausedMs = 0;
  }

  // The length of every pause, in order.
  std::vector<int> PauseLengths() const {
    std::vector<int> lengths;
    for (const Pause& pause : pauses) lengths.push_back(pause.ms);
    return lengths;
  }
  // How many pauses lasted ms.
  int PausesOf(int ms) const {
    int count = 0;
    for (const Pause& pause : pauses) count += pause.ms == ms;
    return count;
  }
  // Whether the screen at any key wait, or during any pause, held the text.
  bool ShownAtAWait(std::string_view text) const {
    for (const TextScreen& screen : screens) {
      if (screen.Shows(text)) return true;
    }
    return false;
  }
  bool ShownDuringAPause(std::string_view text) const {
    for (const Pause& pause : pauses) {
      if (pause.screen.Shows(text)) return true;
    }
    return false;
  }

  void WaitForKey(Pc& pc) override {
    ++waits;
    if (keepScreens) screens.emplace_back(pc);
    if (onWait) onWait(pc);
    if (!keys.empty()) {
      pc.keyboard.Push(keys.front());
      keys.pop_front();
    } else if (!keyAfterScript.empty()) {
      pc.keyboard.Push(keyAfterScript);
    } else {
      throw ProgramEnd{kScriptEnded};
    }
  }
  void PollKeys(Pc& pc) override {
    ++polls;
    if (onPoll) onPoll(pc);
    pc.keyboard.Push(keysAtNextPoll);
    keysAtNextPoll.clear();
    if (pollLimit > 0 && polls > pollLimit) throw ProgramEnd{kScriptEnded};
  }
  void Sleep(Pc& pc, int ms) override {
    pauses.push_back({ms, keepScreens ? TextScreen(pc) : TextScreen()});
    if (ms > 0) pausedMs += ms;
    if (onPause) onPause(pc, ms);
    if (static_cast<int>(pauses.size()) == keyDuringPause) pc.keyboard.Push("k");
    if (pauseLimitMs > 0 && pausedMs > pauseLimitMs) throw ProgramEnd{kScriptEnded};
  }
  void Sound(int hz) override { sounds.push_back(hz); }
  void Present(const Pc&) override { ++presents; }
};

}  // namespace sw::test

// Date, time of day and delays. A virtual clock (headless runs and tests) starts at a given
// moment and moves only through delays, tones and the host; a real clock follows the wall clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sw {

class Pc;

struct DateTime {
  int year = 1989, month = 4, day = 3;
  int weekday = 1;  // 0 Sunday
  int hour = 9, minute = 5, second = 0, hundredths = 0;
};

// Parses "YYYY-MM-DDTHH:MM:SS[.hh]"; the weekday is computed.
std::optional<DateTime> ParseDateTime(std::string_view text);
// Day of the week of a date of the Gregorian calendar, 0 Sunday.
int WeekdayOf(int year, int month, int day);

class Clock {
 public:
  explicit Clock(Pc& pc) : pc_(pc) {}

  void UseVirtual(const DateTime& start);
  void UseReal();
  bool IsVirtual() const { return virtual_; }

  DateTime Now() const;
  // Milliseconds since the clock was set (virtual) or since start (real); monotonic.
  std::int64_t ElapsedMs() const;
  // Host side: moves the virtual clock on (no effect on a real clock).
  void Advance(std::int64_t ms);

  // Program side: pause for ms milliseconds (the host sleeps, keeps the display alive).
  void Delay(int ms);

 private:
  Pc& pc_;
  bool virtual_ = true;
  DateTime start_{};
  std::int64_t virtualElapsedMs_ = 0;
  std::int64_t realStartMs_ = 0;
};

class Speaker {
 public:
  explicit Speaker(Pc& pc) : pc_(pc) {}
  void Tone(int hz);  // sounds until NoTone
  void NoTone();
  void Beep();  // the short beep of BEL (800 Hz, 100 ms)
  int CurrentTone() const { return tone_; }
  int ToneCount() const { return toneCount_; }  // how many tones were started (tests)

 private:
  Pc& pc_;
  int tone_ = 0;
  int toneCount_ = 0;
};

}  // namespace sw

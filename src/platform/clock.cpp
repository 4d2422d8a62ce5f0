/*
 * Gives the date and time, an elapsed count and pauses, from either the system's clock or a
 * virtual one, and drives the speaker through the host. Virtual time is a start moment plus
 * virtualElapsedMs_: Now adds the two as milliseconds since 1970 and turns the sum back into a
 * date with the civil-date helpers, which undo each other. Delay moves the virtual time through
 * Advance and then lets the host sleep, and Beep is timed by Delay.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/pc.h"

namespace sw {

namespace {

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at its end. 1970-01-01 becomes day 306 of year 1969, in era 4: 4 * 146097 + 135080 -
  // 719468 = 0.
  y -= m <= 2;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  // Integer division truncates towards zero; subtracting 146096 first makes it round down for a
  // negative z.
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Reads exactly `digits` decimal digits at text[at].
bool Digits(std::string_view text, std::size_t at, int digits, int& value) {
  if (at + digits > text.size()) return false;
  value = 0;
  for (int k = 0; k < digits; ++k) {
    char ch = text[at + k];
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  return true;
}

}  // namespace

int WeekdayOf(int year, int month, int day) {
  std::int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
  // The remainder is negative for many dates before 1970, hence the extra 7: day -1 gives (-1 + 7
  // + 4) % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  DateTime t;
  // The length test comes first, so the fixed positions read below all exist.
  if (text.size() != 19 && text.size() != 22) return std::nullopt;
  if (!Digits(text, 0, 4, t.year) || text[4] != '-' || !Digits(text, 5, 2, t.month) ||
      text[7] != '-' || !Digits(text, 8, 2, t.day) || text[10] != 'T' ||
      !Digits(text, 11, 2, t.hour) || text[13] != ':' || !Digits(text, 14, 2, t.minute) ||
      text[16] != ':' || !Digits(text, 17, 2, t.second)) {
    return std::nullopt;
  }
  t.hundredths = 0;
  if (text.size() == 22 && (text[19] != '.' || !Digits(text, 20, 2, t.hundredths))) {
    return std::nullopt;
  }
  // The month is checked before DaysInMonth uses it as an index. Digits admits no sign, so the
  // time fields need only upper limits.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  t.weekday = WeekdayOf(t.year, t.month, t.day);
  return t;
}

void Clock::UseVirtual(const DateTime& start) {
  virtual_ = true;
  start_ = start;
  start_.weekday = WeekdayOf(start.year, start.month, start.day);
  virtualElapsedMs_ = 0;
}

void Clock::UseReal() {
  virtual_ = false;
  realStartMs_ = SteadyMs();
}

DateTime Clock::Now() const {
  DateTime t;
  if (!virtual_) {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.weekday = local.tm_wday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.hundredths = static_cast<int>(ms.count() / 10);
    return t;
  }
  std::int64_t startMs =
      ((start_.hour * 60LL + start_.minute) * 60 + start_.second) * 1000 + start_.hundredths * 10LL;
  std::int64_t total = DaysFromCivil(start_.year, start_.month, start_.day) * kMsPerDay + startMs +
                       virtualElapsedMs_;
  std::int64_t days = total / kMsPerDay;
  std::int64_t ms = total % kMsPerDay;
  // A moment before 1970 can leave a negative rest: a total of -1 ms becomes day -1 with 86399999
  // ms.
  if (ms < 0) {
    ms += kMsPerDay;
    --days;
  }
  CivilFromDays(days, t.year, t.month, t.day);
  t.weekday = WeekdayOf(t.year, t.month, t.day);
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.hundredths = static_cast<int>(ms / 10 % 100);
  return t;
}

std::int64_t Clock::ElapsedMs() const {
  // The real count comes from the steady clock, so setting the system's time cannot move it back.
  return virtual_ ? virtualElapsedMs_ : SteadyMs() - realStartMs_;
}

void Clock::Advance(std::int64_t ms) {
  if (virtual_ && ms > 0) virtualElapsedMs_ += ms;
}

void Clock::Delay(int ms) {
  if (ms < 0) ms = 0;
  // On a virtual clock the time moves here, however soon the host returns; on a real clock this
  // does nothing and the sleep itself takes up the time.
  Advance(ms);
  pc_.host().Sleep(pc_, ms);
}

void Speaker::Tone(int hz) {
  if (hz <= 0) {
    NoTone();
    return;
  }
  tone_ = hz;
  ++toneCount_;
  pc_.host().Sound(hz);
}

void Speaker::NoTone() {
  tone_ = 0;
  pc_.host().Sound(0);
}

// Returns only after the pause, without which the tone would end at once. A tone already sounding
// is replaced and not resumed.
void Speaker::Beep() {
  Tone(800);
  pc_.clock.Delay(100);
  NoTone();
}

}  // namespace sw

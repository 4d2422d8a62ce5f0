/*
 * Checks the clock in its virtual and real modes, the date parser, the weekday calculation and the
 * speaker's path to the host. The fixture joins a Pc to a scripted host that records pauses and
 * sounds, so delays can be checked from the record. Most clock tests set a start moment, move the
 * time and compare each field of Now.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "scripted_host.h"

namespace sw {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the host must stand before the Pc that
  // takes it.
  test::ScriptedHost host;
  Pc pc{host};
};

DateTime At(std::string_view text) {
  auto t = ParseDateTime(text);
  EXPECT_TRUE(t.has_value()) << text;
  // EXPECT_TRUE does not stop the test, so a failed parse falls back to a default moment instead
  // of reading an empty optional.
  return t.value_or(DateTime{});
}

void ExpectMoment(const DateTime& t, int y, int mo, int d, int wd, int h, int mi, int s, int hs) {
  EXPECT_EQ(t.year, y);
  EXPECT_EQ(t.month, mo);
  EXPECT_EQ(t.day, d);
  EXPECT_EQ(t.weekday, wd);
  EXPECT_EQ(t.hour, h);
  EXPECT_EQ(t.minute, mi);
  EXPECT_EQ(t.second, s);
  EXPECT_EQ(t.hundredths, hs);
}

TEST_F(ClockTest, StartsVirtualOnAMondayMorning) {
  EXPECT_TRUE(pc.clock.IsVirtual());
  ExpectMoment(pc.clock.Now(), 1989, 4, 3, 1, 9, 5, 0, 0);
}

TEST_F(ClockTest, DelayMovesTheVirtualClockAndSleepsTheHost) {
  pc.clock.UseVirtual(At("1989-04-03T09:05:00"));
  pc.clock.Delay(1500);
  pc.clock.Delay(25);
  EXPECT_EQ(host.PauseLengths(), (std::vector<int>{1500, 25}));
  EXPECT_EQ(pc.clock.ElapsedMs(), 1525);
  // 1525 ms is 1 second and 52 hundredths; the remaining 5 ms do not show.
  ExpectMoment(pc.clock.Now(), 1989, 4, 3, 1, 9, 5, 1, 52);
}

TEST_F(ClockTest, VirtualTimeRollsOverDaysMonthsAndYears) {
  // 40 days from 3 April pass the 30th after 27 and end on 13 May, five weeks and five days later,
  // so Monday becomes Saturday (6). In milliseconds that exceeds 32 bits, hence the LL. 2000 is a
  // leap year, 1900 is not.
  struct Case {
    const char* start;
    std::int64_t ms;
    int y, mo, d, wd, h, mi, s, hs;
  } cases[] = {
      {"1989-04-03T23:59:59.95", 100, 1989, 4, 4, 2, 0, 0, 0, 5},
      {"1989-04-30T23:00:00", 3600000, 1989, 5, 1, 1, 0, 0, 0, 0},
      {"1999-12-31T23:59:59", 1000, 2000, 1, 1, 6, 0, 0, 0, 0},
      {"2000-02-28T12:00:00", 86400000, 2000, 2, 29, 2, 12, 0, 0, 0},
      {"1900-02-28T12:00:00", 86400000, 1900, 3, 1, 4, 12, 0, 0, 0},
      {"1989-04-03T09:05:00", 40LL * 86400000, 1989, 5, 13, 6, 9, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    pc.clock.UseVirtual(At(c.start));
    pc.clock.Advance(c.ms);
    ExpectMoment(pc.clock.Now(), c.y, c.mo, c.d, c.wd, c.h, c.mi, c.s, c.hs);
  }
}

TEST(ParseDateTimeTest, AcceptsValidMomentsAndRejectsOthers) {
  auto t = ParseDateTime("2024-02-29T23:59:58.07");
  ASSERT_TRUE(t);
  ExpectMoment(*t, 2024, 2, 29, 4, 23, 59, 58, 7);
  // Field widths are fixed, and a fraction of a second needs both digits: ".07" passes, ".5" does
  // not.
  for (const char* bad :
       {"", "1989-04-03", "1989-04-03 09:05:00", "1989-4-03T09:05:00", "1989-13-01T00:00:00",
        "1989-02-29T00:00:00", "1989-04-31T00:00:00", "1989-04-03T24:00:00", "1989-04-03T09:60:00",
        "1989-04-03T09:05:60", "1989-04-03T09:05:00.5", "1989-04-03T09:05:00Z",
        "198a-04-03T09:05:00", "1989-04-00T09:05:00"}) {
    EXPECT_FALSE(ParseDateTime(bad)) << bad;
  }
}

TEST(WeekdayOfTest, KnownDates) {
  EXPECT_EQ(WeekdayOf(1989, 4, 3), 1);
  EXPECT_EQ(WeekdayOf(1970, 1, 1), 4);
  EXPECT_EQ(WeekdayOf(1600, 3, 1), 3);
  EXPECT_EQ(WeekdayOf(2023, 12, 31), 0);
}

TEST_F(ClockTest, RealClockDoesNotMoveByAdvance) {
  pc.clock.UseReal();
  EXPECT_FALSE(pc.clock.IsVirtual());
  pc.clock.Advance(100000);
  // The bound holds as long as the test itself takes less than 100 seconds.
  EXPECT_LT(pc.clock.ElapsedMs(), 100000);
  DateTime now = pc.clock.Now();
  EXPECT_EQ(now.weekday, WeekdayOf(now.year, now.month, now.day));
}

TEST_F(ClockTest, ToneAndNoToneReachTheHost) {
  pc.speaker.Tone(440);
  EXPECT_EQ(pc.speaker.CurrentTone(), 440);
  pc.speaker.NoTone();
  // Silence reaches the host as a sound of 0, but does not add to the tone count.
  EXPECT_EQ(host.sounds, (std::vector<int>{440, 0}));
  EXPECT_EQ(pc.speaker.ToneCount(), 1);
}

}  // namespace
}  // namespace sw

/*
 * Checks DateTime, a count of microsecond ticks from 1970 paired with a kind that says whether the
 * reading is local or universal. Calendar fields, Unix seconds, saved ticks, HTTP dates and text
 * are all converted to or from that count. The device offset comes in only when a reading changes
 * kind or the local time is asked for. Clock and offset are global state, so the fixture sets them
 * before each test and puts them back afterwards.
 */
#include "foundation/time/date_time.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.h"
#include "engine/services/device_clock.h"

using namespace shamble;

namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    // A fixed offset of two hours makes the local results independent of the time zone of the
    // machine running the tests.
    engine::DeviceClock::SetFixedLocalOffset(2 * 3600);
  }
  void TearDown() override {
    engine::DeviceClock::SetFixedLocalOffset(std::nullopt);
    engine::DeviceClock::SetReal();
    engine::Engine::Reset();
  }
};

TEST_F(DateTimeTest, CalendarFieldsRoundTripThroughTicks) {
  struct Case {
    int y, mo, d, h, mi, s;
    std::int64_t unix;
    int weekday;
  };
  // Weekdays count from Sunday as 0, so Thursday, 1970-01-01, is 4. The last row lies before the
  // epoch: second -1 has to round down to 23:59:59 of the previous day, not towards zero.
  const Case cases[] = {
      {1970, 1, 1, 0, 0, 0, 0, 4},
      {1994, 11, 15, 8, 12, 31, 784887151, 2},
      {2000, 2, 29, 23, 59, 59, 951868799, 2},
      {1969, 12, 31, 23, 59, 59, -1, 3},
  };
  for (const auto& c : cases) {
    DateTime t = DateTime::FromCalendar(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Universal);
    EXPECT_EQ(t.UnixSeconds(), c.unix) << c.y;
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.DayOfWeek(), c.weekday) << c.y;
  }
  // Month 13 is January of the next year; day 0 the last day of the month before.
  EXPECT_EQ(DateTime::FromCalendar(2023, 13, 1, 0, 0, 0, DateTimeKind::Local),
            DateTime::FromCalendar(2024, 1, 1, 0, 0, 0, DateTimeKind::Local));
  // Day 0 of March is the last of February, the 29th because 2024 is a leap year.
  EXPECT_EQ(DateTime::FromCalendar(2024, 3, 0, 0, 0, 0, DateTimeKind::Local).Day(), 29);
}

TEST_F(DateTimeTest, LocalAndUniversalDifferByTheDeviceOffset) {
  // 23:30 plus two hours is 01:30, so the conversion also moves the date to March 2.
  DateTime utc = DateTime::FromCalendar(2024, 3, 1, 23, 30, 0, DateTimeKind::Universal);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Day(), 2);
  EXPECT_EQ(local.Hour(), 1);
  EXPECT_EQ(local.ToUniversalTime().ticks(), utc.ticks());
  EXPECT_EQ(local.ToLocalTime().ticks(), local.ticks());  // already local
  // Readings are taken as they stand: 10:00 local on 1970-01-02 is 122400 s "since the epoch".
  EXPECT_EQ(DateTime::FromCalendar(1970, 1, 2, 10, 0, 0, DateTimeKind::Local).SecondsSinceEpoch(), 122400.0);
}

TEST_F(DateTimeTest, SavedTicksCountHundredNanosecondsFromYearOneInUniversalTime) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0).ToSavedTicks(), 621'355'968'000'000'000);
  EXPECT_EQ(DateTime::FromCalendar(1, 1, 1, 0, 0, 0, DateTimeKind::Universal).ToSavedTicks(), 0);
  // The last argument is in microseconds, and each is ten saved ticks: 250 gives the 2500 at the
  // end of the expected number.
  const DateTime t = DateTime::FromCalendar(2024, 3, 1, 23, 30, 0, DateTimeKind::Universal, 250);
  EXPECT_EQ(t.ToSavedTicks(), 638'449'326'000'002'500);
  EXPECT_EQ(DateTime::FromSavedTicks(t.ToSavedTicks()), t);
  EXPECT_EQ(DateTime::FromSavedTicks(t.ToSavedTicks()).kind(), DateTimeKind::Universal);
  // A local reading (two hours ahead here) is the same moment, so the same ticks.
  EXPECT_EQ(t.ToLocalTime().ToSavedTicks(), t.ToSavedTicks());
  // Below a microsecond rounds down; durations are whole seconds of ticks.
  EXPECT_EQ(DateTime::FromSavedTicks(t.ToSavedTicks() + 9), t);
  EXPECT_EQ(DateTime::SecondsToSavedTicks(3600), 36'000'000'000);
  // A corrupt save never overflows: it reads as the first or the last moment of the calendar.
  const DateTime first = DateTime::FromSavedTicks(std::numeric_limits<std::int64_t>::min());
  const DateTime last = DateTime::FromSavedTicks(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(first.Year(), 1);
  EXPECT_EQ(last.Year(), 9999);
  EXPECT_EQ(first.ToSavedTicks(), 0);
  // Multiplying this count by ten would not fit in 64 bits, so it is held to the last microsecond
  // of year 9999. That is ten saved ticks before the next year, hence the 90 at the end.
  EXPECT_EQ(DateTime(std::numeric_limits<std::int64_t>::max() / 2, DateTimeKind::Universal).ToSavedTicks(),
            3'155'378'975'999'999'990);
}

TEST_F(DateTimeTest, AddingFrameTimesKeepsWholeTicks) {
  DateTime t = DateTime::FromUnixSeconds(1000, DateTimeKind::Local);
  // Each step adds 250000 whole ticks, and 3600 steps of a quarter second make 900 seconds.
  for (int i = 0; i < 60 * 60; ++i) t = t.AddSeconds(0.25);  // exact in binary: no drift
  EXPECT_EQ(t.ticks(), (1000 + 900) * DateTime::TicksPerSecond);
  EXPECT_EQ(t.kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).AddSeconds(1e-6).ticks(), 1);
}

TEST_F(DateTimeTest, NowFollowsTheVirtualDeviceClock) {
  // The clock is set in ticks but advanced in seconds, hence the factor here and the plain 90
  // below.
  engine::DeviceClock::SetVirtual(1'700'000'000LL * DateTime::TicksPerSecond);
  EXPECT_EQ(DateTime::UtcNow().UnixSeconds(), 1'700'000'000);
  engine::Engine::AdvanceRealTime(90);
  EXPECT_EQ(DateTime::UtcNow().UnixSeconds(), 1'700'000'090);
  // UnixSeconds does not convert a local reading back, so the offset of 7200 seconds stays
  // visible.
  EXPECT_EQ(DateTime::Now().UnixSeconds(), 1'700'000'090 + 7200);
  EXPECT_EQ(DateTime::Now().kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, HttpDatesParseAndAnythingElseDoesNot) {
  auto rfc1123 = DateTime::ParseHttpDate("Tue, 15 Nov 1994 08:12:31 GMT");
  ASSERT_TRUE(rfc1123);
  EXPECT_EQ(rfc1123->UnixSeconds(), 784887151);
  EXPECT_EQ(rfc1123->kind(), DateTimeKind::Universal);
  EXPECT_TRUE(DateTime::ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"));  // RFC 850, still HTTP
  EXPECT_EQ(DateTime::ParseHttpDate("Fri, 31 Dec 9999 23:59:59 GMT")->Year(), 9999);
  // Fields out of range are refused here, whereas FromCalendar carries them over: month 13 is
  // accepted there, but day 32 and hour 25 fail in a parsed date. A year of more than four digits
  // fails too.
  for (const char* bad : {"", "not a date", "yesterday", "Tue, 32 Nov 1994 08:12:31 GMT",
                          "Tue, 15 Nov 1994 25:12:31 GMT", "Fri, 31 Dec 299999 23:59:59 GMT"})
    EXPECT_FALSE(DateTime::ParseHttpDate(bad)) << bad;
}

TEST_F(DateTimeTest, ToStringNamesTheClock) {
  EXPECT_EQ(DateTime::FromCalendar(2024, 3, 1, 10, 0, 0, DateTimeKind::Universal, 250000).ToString(),
            "2024-03-01 10:00:00.250000 UTC");
  // Passing Local only labels the reading; the two-hour offset is not added, so midnight stays
  // midnight.
  EXPECT_EQ(DateTime::FromUnixSeconds(0, DateTimeKind::Local).ToString(), "1970-01-01 00:00:00.000000 local");
}

}  // namespace

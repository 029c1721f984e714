/*
 * Converts between microsecond ticks, calendar fields, local and universal time, saved ticks and
 * HTTP dates. The calendar getters split the ticks into a day number and a time of day with the
 * floor helpers, so readings before 1970 work like later ones. They describe the reading on its
 * own clock; only ToLocalTime and ToUniversalTime apply the device's offset. Conversions from
 * outside values limit their range before they multiply or subtract, which keeps the 64-bit
 * arithmetic from overflowing.
 */
#include "foundation/time/date_time.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/services/device_clock.h"

namespace shamble {

namespace {

// Rounds down where C++ division rounds toward zero. One tick before 1970 has to give day -1, not
// day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// For a positive b the result is in 0 to b - 1, also for a negative a: FloorMod(-1, 7) is 6.
std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
  return a - FloorDiv(a, b) * b;
}

std::chrono::year_month_day Civil(std::int64_t ticks) {
  using namespace std::chrono;
  return year_month_day{sys_days{days{FloorDiv(ticks, DateTime::TicksPerDay)}}};
}

std::int64_t TicksOfDay(std::int64_t ticks) {
  return FloorMod(ticks, DateTime::TicksPerDay);
}

}  // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                DateTimeKind kind, int microsecond) {
  using namespace std::chrono;
  // Normalise the month first so that year_month_day gets a valid month; days past the end of the
  // month roll over through sys_days.
  int y = year + static_cast<int>(FloorDiv(month - 1, 12));
  // Month 14 of 2023 becomes February 2024, and month 0 becomes December of the year before.
  unsigned m = static_cast<unsigned>(FloorMod(month - 1, 12) + 1);
  sys_days base = sys_days{std::chrono::year{y} / std::chrono::month{m} / 1};
  // Counting from the first of the month lets any day number carry: February 30, 2024 is March 1,
  // and day 0 is the last day of the previous month.
  std::int64_t days = base.time_since_epoch().count() + (day - 1);
  std::int64_t ticks =
      days * TicksPerDay +
      (static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second) *
          TicksPerSecond +
      microsecond;
  return {ticks, kind};
}

DateTime DateTime::UtcNow() {
  return {engine::DeviceClock::UtcNowMicros(), DateTimeKind::Universal};
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return {ticks_ + engine::DeviceClock::LocalOffsetSeconds(ticks_) * TicksPerSecond, DateTimeKind::Local};
}

// The offset lookup takes universal ticks, but only the local reading is known, so it is done
// twice. Say the offset goes from -5 to -4 hours at 07:00 universal time. For local 03:30 the
// first lookup still sees -5 and guesses 08:30; the second sees -4 there and gives the right
// 07:30.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Universal) return *this;
  // The offset in force at the universal moment this local reading most likely stands for.
  std::int64_t guess = ticks_ - engine::DeviceClock::LocalOffsetSeconds(ticks_) * TicksPerSecond;
  std::int64_t offset = engine::DeviceClock::LocalOffsetSeconds(guess);
  return {ticks_ - offset * TicksPerSecond, DateTimeKind::Universal};
}

DateTime DateTime::AddSeconds(double seconds) const {
  return {ticks_ + static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)), kind_};
}

namespace {
// 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999 in saved ticks.
constexpr std::int64_t kFirstSavedTick = 0;
constexpr std::int64_t kLastSavedTick = 3'155'378'975'999'999'999;
constexpr std::int64_t kSavedTicksPerTick = DateTime::SavedTicksPerSecond / DateTime::TicksPerSecond;
}  // namespace

// The clamp comes before the multiplication by 10, which could overflow for a far-off reading. The
// upper limit is rounded down to a whole microsecond, so the largest result ends in 990 rather
// than 999.
std::int64_t DateTime::ToSavedTicks() const {
  const std::int64_t t = ToUniversalTime().ticks();
  constexpr std::int64_t lo = (kFirstSavedTick - SavedTicksAtUnixEpoch) / kSavedTicksPerTick;
  constexpr std::int64_t hi = (kLastSavedTick - SavedTicksAtUnixEpoch) / kSavedTicksPerTick;
  return std::clamp(t, lo, hi) * kSavedTicksPerTick + SavedTicksAtUnixEpoch;
}

// Clamped before the epoch is subtracted, since that could overflow near the lowest 64-bit value.
// Fractions of a microsecond are rounded down. An input of 0 gives 0001-01-01 00:00:00, so a
// caller that treats 0 as none has to test for it first.
DateTime DateTime::FromSavedTicks(std::int64_t savedTicks) {
  const std::int64_t s = std::clamp(savedTicks, kFirstSavedTick, kLastSavedTick) - SavedTicksAtUnixEpoch;
  return {FloorDiv(s, kSavedTicksPerTick), DateTimeKind::Universal};
}

std::int64_t DateTime::UnixSeconds() const {
  return FloorDiv(ticks_, TicksPerSecond);
}

int DateTime::Year() const {
  return static_cast<int>(Civil(ticks_).year());
}
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day()));
}
// The time of day is never negative, so plain division is enough. Half a second before 1970 is
// 86399500000 ticks into its day and reads as 23:59:59.500000.
int DateTime::Hour() const {
  return static_cast<int>(TicksOfDay(ticks_) / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
  return static_cast<int>(TicksOfDay(ticks_) / (60 * TicksPerSecond) % 60);
}
int DateTime::Second() const {
  return static_cast<int>(TicksOfDay(ticks_) / TicksPerSecond % 60);
}
int DateTime::Microsecond() const {
  return static_cast<int>(TicksOfDay(ticks_) % TicksPerSecond);
}

// Day -5 gives FloorMod(-1, 7) = 6, a Saturday.
int DateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday (4).
  return static_cast<int>(FloorMod(FloorDiv(ticks_, TicksPerDay) + 4, 7));
}

std::string DateTime::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%06d %s", Year(), Month(), Day(), Hour(),
                Minute(), Second(), Microsecond(), kind_ == DateTimeKind::Local ? "local" : "UTC");
  return buf;
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
  if (text.empty() || text.size() > 128) return std::nullopt;
  // curl_getdate needs a null-terminated string, which a string_view does not promise.
  std::string copy(text);
  time_t t = curl_getdate(copy.c_str(), nullptr);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  // HTTP dates have four-digit years; curl also takes longer ones, whose ticks would overflow.
  constexpr std::int64_t kYear1 = -62135596800, kEndOfYear9999 = 253402300799;
  if (t < kYear1 || t > kEndOfYear9999) return std::nullopt;
  return FromUnixSeconds(static_cast<std::int64_t>(t), DateTimeKind::Universal);
}

}  // namespace shamble

// A calendar date-time as whole microsecond ticks since 1970-01-01 00:00:00 of its own clock, with a
// kind that says which clock: universal (UTC) or the device's local time. Arithmetic stays in integer
// ticks, so adding frame times never drifts the way a float accumulator would.
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shamble {

enum class DateTimeKind { Universal, Local };

class DateTime {
 public:
  static constexpr std::int64_t TicksPerSecond = 1'000'000;
  static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

  // 1970-01-01 00:00:00 universal time.
  constexpr DateTime() = default;
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
  // A calendar reading (proleptic Gregorian) on the given clock; fields are not range-checked beyond
  // what the calendar arithmetic normalises (month 13 is January of the next year).
  static DateTime FromCalendar(int year, int month, int day, int hour, int minute, int second,
                               DateTimeKind kind, int microsecond = 0);
  static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Universal) {
    return {seconds * TicksPerSecond, kind};
  }

  // The device clock now, as universal time and as local time.
  static DateTime UtcNow();
  static DateTime Now();

  constexpr std::int64_t ticks() const { return ticks_; }
  constexpr DateTimeKind kind() const { return kind_; }

  // The same moment on the other clock (the device's time-zone offset at that moment). A local time
  // stays local under ToLocalTime, a universal one universal under ToUniversalTime.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  constexpr DateTime AddTicks(std::int64_t t) const { return {ticks_ + t, kind_}; }
  // Adds seconds rounded to the nearest tick.
  DateTime AddSeconds(double seconds) const;

  // Saved date-times and durations are 100-nanosecond ticks; date-times count from 0001-01-01 00:00:00
  // universal time, and 0 means none.
  static constexpr std::int64_t SavedTicksPerSecond = 10'000'000;
  static constexpr std::int64_t SavedTicksAtUnixEpoch = 621'355'968'000'000'000;
  // This moment in saved ticks (a local reading is taken to universal time first); clamped to the
  // years 1 to 9999, so a stray reading never overflows.
  std::int64_t ToSavedTicks() const;
  // The universal time of saved ticks (clamped to the years 1 to 9999, so a corrupt save reads as a
  // date far in the past or future, never as an overflow).
  static DateTime FromSavedTicks(std::int64_t savedTicks);
  // A duration of whole seconds in saved ticks.
  static constexpr std::int64_t SecondsToSavedTicks(std::int64_t seconds) {
    return seconds * SavedTicksPerSecond;
  }

  // Seconds (with fraction) from 1970-01-01 00:00:00 to this reading of its own clock, with no
  // conversion between local and universal time.
  double SecondsSinceEpoch() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  // Whole seconds of the reading since 1970-01-01 00:00:00, rounded down.
  std::int64_t UnixSeconds() const;

  // Calendar fields of the reading.
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Microsecond() const;
  // 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;

  // Seconds from `other` to this, comparing the ticks as they stand (as readings compare).
  double SecondsSince(const DateTime& other) const {
    return static_cast<double>(ticks_ - other.ticks_) / TicksPerSecond;
  }

  // Readings compare by their ticks alone, whatever their kind.
  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

  // "2024-03-01 10:00:00.250000 UTC" or "... local".
  std::string ToString() const;

  // Parses an HTTP date ("Tue, 15 Nov 1994 08:12:31 GMT", RFC 1123, and the older forms HTTP allows)
  // into universal time; nullopt when the text is no date or its year is outside 1 to 9999.
  static std::optional<DateTime> ParseHttpDate(std::string_view text);

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Universal;
};

}  // namespace shamble

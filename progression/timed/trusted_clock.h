// The trusted time as the zombie of the cycle, the daily login and the coin miner read it: the time
// manager's server time (universal time) as saved ticks (100 ns from the start of year 1), and whether
// an answer has arrived since start or since focus last returned. Every rule of those features
// waits while it has not.
#pragma once
#include <cstdint>
#include <limits>

#include "foundation/time/time_manager.h"

namespace shamble::TrustedClock {

constexpr std::int64_t kTicksPerSecond = DateTime::SavedTicksPerSecond;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

// An answer has arrived since start or since focus last returned.
inline bool Received() {
  TimeManager* time = TimeManager::Instance();
  return time && time->HasReceivedServerTime();
}

// The time manager is asking (its waiting window is open).
inline bool Waiting() {
  TimeManager* time = TimeManager::Instance();
  return time && time->WaitingOnServerTime();
}

// Now, in saved ticks of universal time (0 without a time manager).
inline std::int64_t NowTicks() {
  TimeManager* time = TimeManager::Instance();
  return time ? time->GetServerTime().ToSavedTicks() : 0;
}

// Whole seconds of a tick span, truncated toward zero and clamped to the int range.
inline int WholeSeconds(std::int64_t ticks) {
  const std::int64_t s = ticks / kTicksPerSecond;
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(s);
}

// a + b, saturating at the int64 range.
inline std::int64_t AddTicks(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  if (__builtin_add_overflow(a, b, &out))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return out;
}

// Whole days of a non-negative span, rounded down.
inline std::int64_t WholeDays(std::int64_t ticks) {
  return ticks / kTicksPerDay;
}

}  // namespace shamble::TrustedClock

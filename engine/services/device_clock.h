// The phone's own wall clock (Unix time, UTC) and its time-zone offset; virtual for tests and headless
// runs, so that days passing on the engine's real-time clock pass on the device too.
#pragma once
#include <cstdint>
#include <optional>

namespace engine {

class DeviceClock {
 public:
  // Microseconds since 1970-01-01 00:00:00 UTC: the system clock, or in virtual mode the epoch plus
  // Time::realtimeSinceStartup().
  static std::int64_t UtcNowMicros();
  // Switches to virtual mode: the clock reads `epochMicros` when the engine's real time is 0.
  static void SetVirtual(std::int64_t epochMicros);
  // Back to the system clock.
  static void SetReal();
  static bool isVirtual();

  // Seconds to add to UTC to get the device's local time at that moment (daylight saving included).
  static int LocalOffsetSeconds(std::int64_t utcMicros);
  // A fixed offset in place of the system time zone (tests); nullopt restores the system's.
  static void SetFixedLocalOffset(std::optional<int> seconds);
};

}  // namespace engine

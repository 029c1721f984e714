#include "engine/services/device_clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/time.h"

namespace engine {
namespace {

constexpr int kNoOffset = INT32_MIN;

std::atomic<bool> virtualMode{false};
std::atomic<std::int64_t> virtualEpoch{0};
std::atomic<int> fixedOffset{kNoOffset};

// Floor division, so moments before 1970 fall in the right second.
std::int64_t FloorSeconds(std::int64_t micros) {
  std::int64_t s = micros / 1000000;
  if (micros % 1000000 < 0) --s;
  return s;
}

}  // namespace

std::int64_t DeviceClock::UtcNowMicros() {
  if (virtualMode.load()) return virtualEpoch.load() + std::llround(Time::realtimeSinceStartup() * 1e6);
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void DeviceClock::SetVirtual(std::int64_t epochMicros) {
  virtualEpoch.store(epochMicros);
  virtualMode.store(true);
}

void DeviceClock::SetReal() {
  virtualMode.store(false);
}

bool DeviceClock::isVirtual() {
  return virtualMode.load();
}

int DeviceClock::LocalOffsetSeconds(std::int64_t utcMicros) {
  if (int fixed = fixedOffset.load(); fixed != kNoOffset) return fixed;
  std::time_t t = static_cast<std::time_t>(FloorSeconds(utcMicros));
  tzset();  // picks up a changed TZ
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

void DeviceClock::SetFixedLocalOffset(std::optional<int> seconds) {
  fixedOffset.store(seconds ? *seconds : kNoOffset);
}

}  // namespace engine

/*
 * Checks the device clock in its two modes and the local time offset it reports. In virtual mode
 * time starts at a set instant and moves with the engine's real time instead of the system clock.
 * The clock keeps its mode and fixed offset in static state, so the fixture restores both after
 * each test.
 */
#include "engine/services/device_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace engine {
namespace {

class DeviceClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override {
    DeviceClock::SetReal();
    DeviceClock::SetFixedLocalOffset(std::nullopt);
    Engine::Reset();
  }
};

constexpr std::int64_t kEpoch = 1700000000LL * 1000000;  // 2023-11-14 22:13:20 UTC

TEST_F(DeviceClockTest, RealModeReadsTheSystemClock) {
  using namespace std::chrono;
  std::int64_t sys = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_FALSE(DeviceClock::isVirtual());
  EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNowMicros()), static_cast<double>(sys), 5e6);
}

TEST_F(DeviceClockTest, VirtualModeMovesWithTheEnginesRealTime) {
  DeviceClock::SetVirtual(kEpoch);
  EXPECT_EQ(DeviceClock::UtcNowMicros(), kEpoch);
  Engine::RunFrames(60);
  // Sixty frames are expected to add one second, 1,000,000 µs; the tolerance of 10 µs leaves room
  // for rounding.
  EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNowMicros() - kEpoch), 1e6, 10);
  Engine::AdvanceRealTime(3 * 86400.0);  // three days in a pocket
  EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNowMicros() - kEpoch), 3 * 86400e6 + 1e6, 1000);
  DeviceClock::SetReal();
  EXPECT_FALSE(DeviceClock::isVirtual());
}

TEST_F(DeviceClockTest, LocalOffsetFollowsTheTimeZone) {
  const char* old = std::getenv("TZ");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  // POSIX counts offsets west of Greenwich as positive, so CET-1 means UTC+1.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  EXPECT_EQ(DeviceClock::LocalOffsetSeconds(kEpoch), 3600);                  // November: winter time
  EXPECT_EQ(DeviceClock::LocalOffsetSeconds(1690000000LL * 1000000), 7200);  // July: summer time
  setenv("TZ", "UTC0", 1);
  EXPECT_EQ(DeviceClock::LocalOffsetSeconds(kEpoch), 0);
  // TZ is still UTC0 here, so the result of -18000 shows that the fixed offset takes precedence.
  DeviceClock::SetFixedLocalOffset(-5 * 3600);
  EXPECT_EQ(DeviceClock::LocalOffsetSeconds(kEpoch), -5 * 3600);
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
}

}  // namespace
}  // namespace engine

// A changed device clock does nothing: moved by days either way, or its zone by 14 hours or a
// daylight-saving hour, with the server's date unchanged, no daily login comes due, no cycle ends or
// turns, no hunt finishes or starts, the save stays the same and every countdown only counts the real
// time that passed.
#include "progression/cycle/zombie_cycle_manager.h"
#include "progression/daily/daily_login_manager.h"
#include "progression/miner/mining_data_object.h"
#include "tests/progression/timed/timed_rewards_fixture.h"

namespace shamble::timed_test {
namespace {

class DeviceClockTest : public TimedRewardsTest {};

TEST_F(DeviceClockTest, MovingTheDeviceClockOrItsZoneChangesNothing) {
  Boot();
  EventManager::TriggerEvent("CheckForZombieCycle");
  popups.popupOpen = false;
  ZombieCycle_Manager::OnZombieCycleClosed();
  for (int i = 0; i < 4; ++i) DailyLoginManager::IncrementRunCount();
  EventManager::TriggerEvent("CheckForDailyLogin");
  ASSERT_EQ(popups.dailyDialogs, 1);
  DailyLoginManager::CollectDay(1, 100);
  popups.popupOpen = false;
  DailyLoginManager::OnDailyLoginRewardCollected();
  ASSERT_TRUE(MiningDataObject::Get().StartMining(120));
  InFocus(60);

  const struct {
    const char* what;
    std::int64_t deviceShift;
    int zone;
  } cases[] = {
      {"three days ahead", 3 * kDay, 3600}, {"three days back", -3 * kDay, 3600},
      {"a year ahead", 400 * kDay, 3600},   {"zone +14 h", 0, 14 * 3600},
      {"zone -14 h", 0, -14 * 3600},        {"a daylight-saving hour", 0, 2 * 3600},
  };
  const std::string saved = save->GetSaveText();
  const int dialogs = popups.zombieDialogs + popups.dailyDialogs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double start = engine::Time::realtimeSinceStartup();
    const int cycle = ZombieCycle_Manager::GetTimeRemaining();
    const int daily = DailyLoginManager::GetTimeRemaining();
    const std::int64_t hunt = MiningDataObject::Get().GetTimeRemaining();
    engine::DeviceClock::SetVirtual((kStartUnix + c.deviceShift) * 1'000'000);
    engine::DeviceClock::SetFixedLocalOffset(c.zone);
    engine::Engine::SetFocus(false);
    engine::Engine::SetFocus(true);
    WaitForTime();
    EventManager::TriggerEvent("CheckForDailyLogin");
    EventManager::TriggerEvent("CheckForZombieCycle");
    engine::Engine::RunFrames(3);
    const double passed = engine::Time::realtimeSinceStartup() - start;
    EXPECT_EQ(popups.zombieDialogs + popups.dailyDialogs, dialogs);
    EXPECT_EQ(save->GetSaveText(), saved);
    EXPECT_NEAR(cycle - ZombieCycle_Manager::GetTimeRemaining(), passed, 2.0);
    EXPECT_NEAR(daily - DailyLoginManager::GetTimeRemaining(), passed, 2.0);
    EXPECT_NEAR(static_cast<double>(hunt - MiningDataObject::Get().GetTimeRemaining()) /
                    DateTime::SavedTicksPerSecond,
                passed, 2.0);
    EXPECT_TRUE(MiningDataObject::Get().IsMining());
  }
}

}  // namespace
}  // namespace shamble::timed_test

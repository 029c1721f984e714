// A bite, a pickup, a limbo or a statistic event allocates nothing once the run's missions are built.
// The counter is this test program's global operator new (tests/progression/allocation_counter.cpp).
#include <gtest/gtest.h>

#include "tests/engine/allocation_counter.h"
#include "tests/progression/progression_fixture.h"

namespace shamble::progression_test {
namespace {

using EventAllocationTest = ProgressionTest;

TEST_F(EventAllocationTest, RunEventsAllocateNothing) {
  Start();
  Record(Characters::Civilian).ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_2);
  stats->AddCharacterMissionsOnStartGame();
  ASSERT_EQ(stats->ActiveMissions().size(), 3u);
  // Kinds whose bites neither unlock nor complete anything (those announce, and may allocate).
  stats->AteHuman(Characters::Civilian);
  long allocations = 0;
  {
    engine::test_support::CountAllocations count;
    for (int i = 0; i < 20; ++i) {
      stats->AteHuman(Characters::Civilian);
      stats->AteHuman(Characters::Grandpa);
      stats->GrabbedPowerup(PickupType::Magnet);
      stats->IncrementStat(IntStats::STAT_COLLECT_COINS, 1);
      stats->IncrementStat(IntStats::STAT_HUMANS_DANCE, 1);
      stats->SetStatValue(IntStats::STAT_CONGALINE_HUMANS, i);
      stats->IncrementStat(FloatStats::STAT_STAY_INVINCIBLE_PER_GAME, 1.5f);
      if (i == 0) stats->DoLimbo(LimboType::LimboBar);
    }
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace shamble::progression_test

// A bite, a pickup, a limbo or a statistic event allocates nothing once the run's missions are built.
// The counter is this test program's global operator new; it counts only while armed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/progression/progression_fixture.h"

namespace {
std::atomic<bool> gArmed{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (gArmed.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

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
  gAllocations = 0;
  gArmed = true;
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
  gArmed = false;
  EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
}  // namespace shamble::progression_test

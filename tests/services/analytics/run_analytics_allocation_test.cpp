// The run's reports count without allocating once the first run has sized the counters; only the
// send at the run's end writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "services/analytics/game_analytic_manager.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// One identical pass is run twice around a send. The first pass may allocate while it sizes the
// counters, and the second is the one that is measured, so both must make the same calls with the
// same keys.
TEST(RunAnalyticsAllocation, ASecondRunsReportsAllocateNothingAndWriteNothing) {
  engine::test_support::TempDataDir dir{"shamble-run-analytics-alloc"};
  engine::test_support::OfflineHttp::Install();
  engine::Engine::Reset();
  GameAnalyticManager* m = GameAnalyticManager::Instance();
  ASSERT_NE(m, nullptr);
  auto run = [m] {
    m->ResetStats();
    for (int i = 0; i < 200; ++i) {
      // The remainders repeat their keys: 200 steps pass every value from 0 to 29 at least six
      // times, while i / 50 gives acts 0 to 3.
      m->SpawnHuman(static_cast<Characters>(i % 30));
      m->SpawnPowerup(static_cast<PickupType>(i % 4));
      m->GrabbedPowerup(PickupType::Coin);
      m->SetLineLength(i % 17);
      m->UpdateActs(i / 50);
      m->IncrementLimboBar();
    }
    m->SetDeathType("Wall");
    m->SetDeathType("Enemy");
    m->UsedBoost("Brain");
  };
  run();
  m->SendStats();
  // Taken after the send, so any growth seen later comes from the second pass.
  const auto written = std::filesystem::file_size(dir.path() / "analytics.jsonl");
  long allocations = 0;
  {
    engine::test_support::CountAllocations count;
    run();
    // Read while the counter is still in scope and before the expectations, whose path strings
    // would allocate too.
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "analytics.jsonl"), written) << "reports write nothing";
  engine::Engine::Reset();
}

}  // namespace
}  // namespace shamble

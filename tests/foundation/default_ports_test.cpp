// The foundation's thin defaults of its ports into the later parts of the game.
#include "foundation/default_ports.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/http.h"
#include "foundation/core/event_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class FoundationDefaultPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
      engine::HttpResponse r;
      r.error = true;
      return r;
    });
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Http::ResetTransport();
  }
  engine::test_support::TempDataDir dir{"shamble-hooks"};
};

// With no challenge the progress is 0, so the refresh always goes on to the daily login check.
TEST_F(FoundationDefaultPortsTest, RefreshInformationTriggersTheDailyLoginCheck) {
  int checks = 0;
  EventManager::StartListening("CheckForDailyLogin", EventListener::Named(this, "check", [&] { ++checks; }));
  foundationPorts().progression->RefreshInformation();
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(foundationPorts().progression->GetCurrentAchievementPercent(), 0.0f);
}

// Its first step takes the two instances, so the save manager is up after it at the latest.
TEST_F(FoundationDefaultPortsTest, DailyLoginInitBringsUpTheSaveAndTimeManagers) {
  ASSERT_FALSE(SaveManager::Initialized());
  ASSERT_FALSE(TimeManager::Initialized());
  foundationPorts().progression->DailyLoginInit();
  EXPECT_TRUE(SaveManager::Initialized());
  EXPECT_TRUE(TimeManager::Initialized());
  EXPECT_TRUE(SaveManager::Instance()->dataLoadedFlag());
}

}  // namespace
}  // namespace shamble

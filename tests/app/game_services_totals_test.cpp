// The game services' running totals in the wired game: a human bitten by the player's line (through
// the line's analytics port) and a character made available (through the progression's services
// port) raise "HumansInfected" and "ZombiesCollected" while the player is signed in, and report the
// achievements of that kind; signed out, nothing is counted.
#include <gtest/gtest.h>

#include "engine/services/game_services_plugin.h"
#include "foundation/save/save_manager.h"
#include "line/ports.h"
#include "progression/ports.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class GameServicesTotals : public ::testing::Test {
 protected:
  void SetUp() override { test_support::BootTheGame(5.0); }
  void TearDown() override {
    engine::GameServicesPlugin::SetSignInAllowed(true);
    test_support::ShutTheGame();
  }
  static float Total(const char* key) { return SaveManager::Instance()->GetFloatSaveData(key, -1.0f); }

  engine::test_support::TempDataDir dir{"shamble-services-totals"};
};

TEST_F(GameServicesTotals, BitesAndNewCharactersCountWhileSignedIn) {
  ASSERT_TRUE(engine::GameServicesPlugin::IsAuthenticated()) << "the start-up signs the player in";
  linePorts().analytics->IncrementAchievementProgress("HumansInfected", 1);
  linePorts().analytics->IncrementAchievementProgress("HumansInfected", 1);
  progressionPorts().services->IncrementAchievementProgress("ZombiesCollected", 1);
  EXPECT_FLOAT_EQ(Total("HumansInfected"), 2.0f);
  EXPECT_FLOAT_EQ(Total("ZombiesCollected"), 1.0f);
  EXPECT_FLOAT_EQ(Total("ChallengesCompleted"), 0.0f);

  engine::GameServicesPlugin::SetSignInAllowed(false);
  engine::GameServicesPlugin::Authenticate();
  ASSERT_FALSE(engine::GameServicesPlugin::IsAuthenticated());
  linePorts().analytics->IncrementAchievementProgress("HumansInfected", 1);
  EXPECT_FLOAT_EQ(Total("HumansInfected"), 2.0f) << "signed out, the bite is not counted";
}

}  // namespace
}  // namespace shamble

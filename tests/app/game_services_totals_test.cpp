// The game services' running totals in the wired game: a human bitten by the player's line (through
// the line's analytics port) and a character made available (through the progression's services
// port) raise "HumansInfected" and "ZombiesCollected" while the player is signed in, and report the
// achievements of that kind; signed out, nothing is counted.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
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

// A bite's report is kept in memory (no file written in the run's frame); the file takes it when the
// game loses the focus, and a posted score writes everything.
TEST_F(GameServicesTotals, BitesReachTheServicesFileAtTheFocusLossNotInTheirFrame) {
  ASSERT_TRUE(engine::GameServicesPlugin::IsAuthenticated());
  const auto onDisk = [] {
    std::ifstream in(engine::GameServicesPlugin::Path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("achievements") ? j["achievements"] : nlohmann::json::object();
  };
  const nlohmann::json before = onDisk();
  linePorts().analytics->IncrementAchievementProgress("HumansInfected", 1);
  const auto kept = engine::GameServicesPlugin::progress();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(onDisk(), before) << "nothing written in the bite's frame";
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  const nlohmann::json after = onDisk();
  for (const auto& [id, percent] : kept) {
    ASSERT_TRUE(after.contains(id)) << id;
    EXPECT_DOUBLE_EQ(after[id].get<double>(), percent);
  }
  linePorts().analytics->IncrementAchievementProgress("HumansInfected", 1);
  engine::GameServicesPlugin::ReportScore(10, "board");
  for (const auto& [id, percent] : engine::GameServicesPlugin::progress())
    EXPECT_DOUBLE_EQ(onDisk()[id].get<double>(), percent) << "the score's write takes the totals along";
}

}  // namespace
}  // namespace shamble

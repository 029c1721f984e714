// An edited save with values at the ends of their ranges, played from the command line: the challenge
// tier and progress, the starter packs' index and stamp, the video zone's view list, the rate prompt's
// count and stamp, the party favours' tiers and brains, the consent and notification answers. Each
// save plays a scripted video revive and a run that opens the store and buys, and the game ends well
// with a save that still reads.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/save/save_manager.h"
#include "progression/score/score_manager.h"
#include "tests/app/game_boot.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();

class HostileSave : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetPrintToStderr(false); }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    test_support::ShutTheGame();
    engine::Paths::SetDataDir("");
    ScoreManager::ResetStatics();
  }
  // A save as an earlier game left it, then edited by `edit`.
  void EditedSave(const std::function<void(SaveManager&)>& edit) {
    test_support::BootTheGame(5.0);
    SaveManager& save = *SaveManager::Instance();
    save.SetSaveData("Coins", 5000);
    edit(save);
    ASSERT_TRUE(save.SaveNow());
    test_support::ShutTheGame();
    ScoreManager::ResetStatics();
  }
  // To a wall, declined, on to the collection, the store by the header's button, a magnet and a brain.
  std::string StoreFeed() {
    std::ostringstream feed;
    feed << std::ifstream(std::string(SHAMBLE_ASSET_DIR) + "/input/coin_pickups.txt").rdbuf();
    const std::string store = "/UICanvas/NotchPosition/PopUpContainer/Store(Clone)/Dialog_Box";
    feed << "t=62 down 540 1500\nt=62.1 up\nt=63 down 540 1500\nt=63.1 up\n"
         << "t=64 tap /UICanvas/NotchPosition/Header/CoinsContainer/Total Coins Container/StoreButton\n"
         << "t=66 tap " << store << "/PartyFavoursTab\n"
         << "t=67 tap " << store << "/ScrollView/Content/Magnet/BuyButton\n"
         << "t=68 tap " << store << "/ScrollView/Content/Shield/BuyButton\n";
    const std::string path = (dir.path() / "store_feed.txt").string();
    std::ofstream(path) << feed.str();
    return path;
  }
  engine::test_support::TempDataDir dir{"shamble-hostile-save"};
};

TEST_F(HostileSave, ValuesAtTheEndsOfTheirRangesPlayAVideoAndTheStoreAndTheSaveStillReads) {
  auto views = [](std::size_t n, std::int64_t t) {
    return std::make_shared<std::vector<std::int64_t>>(n, t);
  };
  const struct {
    const char* what;
    std::function<void(SaveManager&)> edit;
  } cases[] = {
      {"challenge tier and progress past their ends",
       [](SaveManager& s) {
         s.ForceSetSaveData("CurrentAchievementTier", kIntMax);
         s.ForceSetSaveData("CurrentActiveChallengeID", std::string(100000, 'x'));
       }},
      {"a negative challenge tier",
       [](SaveManager& s) { s.ForceSetSaveData("CurrentAchievementTier", kIntMin); }},
      {"starter packs past the last, stamped at the end of time",
       [](SaveManager& s) {
         s.ForceSetSaveData("StarterPackIndex", kIntMax);
         s.ForceSetSaveDataLong("LastStarterPackTriggered", kLongMax);
         s.ForceSetSaveData("SessionCount", kIntMax);
         s.ForceSetSaveData("MatchesPlayed", kIntMax);
       }},
      {"starter packs before the first, stamped at the start of time",
       [](SaveManager& s) {
         s.ForceSetSaveData("StarterPackIndex", kIntMin);
         s.ForceSetSaveDataLong("LastStarterPackTriggered", kLongMin);
       }},
      {"a long view list at the ends of time",
       [&](SaveManager& s) { s.ForceSetListSaveData("SAVE_ME", views(20000, kLongMax)); }},
      {"a view list from the start of time",
       [&](SaveManager& s) { s.ForceSetListSaveData("SAVE_ME", views(20000, kLongMin)); }},
      {"rate prompt count and stamp at their ends",
       [](SaveManager& s) {
         s.ForceSetSaveData("RatingsPromptCount", kIntMin);
         s.ForceSetSaveDataLong("RatingsPromptLastShownTime", kLongMin);
       }},
      {"party favours at the int's end",
       [](SaveManager& s) {
         s.ForceSetSaveData("MagnetPowerupTier", kIntMax);
         s.ForceSetSaveData("BoomboxPowerupTier", kIntMin);
         s.ForceSetSaveData("BrainPowerups", kIntMax);
       }},
      {"answers outside their choices",
       [](SaveManager& s) {
         s.ForceSetSaveData("GDPRState", kIntMax);
         s.ForceSetSaveData("NotificationsStatus", kIntMin);
         s.ForceSetSaveData("RateAppStatus", kIntMin);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    EditedSave(c.edit);
    EXPECT_EQ(test_support::RunGameCaptured(
                  {"--headless", "--play", "--seconds", "40", "--seed", "3", "--input",
                   std::string(SHAMBLE_ASSET_DIR) + "/input/video_revive.txt", "--data-dir", dir.string()}),
              0);
    ScoreManager::ResetStatics();
    EXPECT_EQ(test_support::RunGameCaptured({"--headless", "--play", "--seconds", "69", "--seed", "7",
                                             "--input", StoreFeed(), "--data-dir", dir.string()}),
              0);
    std::string out;
    ASSERT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out), 0);
    const nlohmann::json save = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(save.is_object());
    ScoreManager::ResetStatics();
  }
}

}  // namespace
}  // namespace shamble

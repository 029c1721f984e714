// The store from the command line: a scripted headless run (`--headless --play --seed N --input FILE
// --data-dir DIR`) that plays to a wall, goes on to the collection, opens the store by the header's
// button, turns to the party favours and upgrades the magnet; `--print-save` then shows
// "MagnetPowerupTier" 1 and the magnet's price gone from "Coins".
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/save/save_manager.h"
#include "progression/score/score_manager.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class StoreRun : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetPrintToStderr(false); }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    test_support::ShutTheGame();
    engine::Paths::SetDataDir("");
    ScoreManager::ResetStatics();
  }
  int Run(std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "shamble");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int rc = RunGame(static_cast<int>(argv.size()), argv.data());
    std::string o = testing::internal::GetCapturedStdout();
    if (out) *out = std::move(o);
    return rc;
  }
  // A save holding `coins`, as an earlier game left it.
  void SaveWithCoins(int coins) {
    test_support::BootTheGame(5.0);
    SaveManager::Instance()->SetSaveData("Coins", coins);
    ASSERT_TRUE(SaveManager::Instance()->SaveNow());
    test_support::ShutTheGame();
    ScoreManager::ResetStatics();
  }
  std::string Feed() {
    std::ostringstream feed;
    feed << std::ifstream(std::string(SHAMBLE_ASSET_DIR) + "/input/coin_pickups.txt").rdbuf();
    const std::string store = "/UICanvas/NotchPosition/PopUpContainer/Store(Clone)/Dialog_Box";
    // Declined at the game over, on from the results, then the store.
    feed << "t=57 tap /UICanvas/NotchPosition/GameOver/NoThanks_Button\n"
         << "t=60 tap /UICanvas/NotchPosition/PostMatch/Continue_Button\n"
         << "t=64 tap /UICanvas/NotchPosition/Header/CoinsContainer/Total Coins Container/StoreButton\n"
         << "t=66 tap " << store << "/PartyFavoursTab\n"
         << "t=67 tap " << store << "/ScrollView/Content/Magnet/BuyButton\n";
    const std::string path = (dir.path() / "store_feed.txt").string();
    std::ofstream(path) << feed.str();
    return path;
  }
  engine::test_support::TempDataDir dir{"shamble-store-run"};
};

TEST_F(StoreRun, AScriptedRunUpgradesTheMagnetAndTheSaveShowsTheTierAndTheCoinsSpent) {
  SaveWithCoins(600);
  const std::string feed = Feed();
  engine::LogCapture log;
  ASSERT_EQ(Run({"--headless", "--play", "--seconds", "69", "--seed", "7", "--input", feed, "--data-dir",
                 dir.string()}),
            0);
  int added = -1;
  const std::regex over(R"(Run over: score \d+, coins \d+ \((\d+) added to "Coins"\))");
  for (const engine::LogLine& l : log.lines()) {
    std::smatch m;
    if (std::regex_search(l.text, m, over)) added = std::stoi(m[1].str());
  }
  ASSERT_GE(added, 0) << "the run ended at its wall";
  std::string out;
  ASSERT_EQ(Run({"--print-save", "--data-dir", dir.string()}, &out), 0);
  const nlohmann::json save = nlohmann::json::parse(out);
  const int price = PickupDataObject::Load()->MagnetTiers()[1].cost;
  EXPECT_EQ(save["MagnetPowerupTier"], 1);
  EXPECT_EQ(save["Coins"], 600 + added - price);
  EXPECT_EQ(save["UpgradesPurchased"], 1);
}

}  // namespace
}  // namespace shamble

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
#include "tests/app/run_game_captured.h"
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
    // The coin run's steer up to its game over (its later keys would fall after the taps below).
    std::ifstream steer(std::string(SHAMBLE_ASSET_DIR) + "/input/coin_pickups.txt");
    for (std::string line; std::getline(steer, line);)
      if (line.rfind("t=", 0) == 0 && std::stod(line.substr(2)) < 24.0) feed << line << "\n";
    const std::string store = "/UICanvas/NotchPosition/PopUpContainer/Store(Clone)/Dialog_Box";
    // Declined at the game over (up at about 24 s), "No" on the rate dialog the results open on a
    // second session, on from the results, then the store.
    feed << "t=26 tap /UICanvas/NotchPosition/GameOver/NoThanks_Button\n"
         << "t=28 tap /UICanvas/NotchPosition/PopUpContainer/RatingsDialog(Clone)/Dialog_Box/Button_2\n"
         << "t=29.5 tap /UICanvas/NotchPosition/PostMatch/Continue_Button\n"
         << "t=33 tap /UICanvas/NotchPosition/Header/CoinsContainer/Total Coins Container/StoreButton\n"
         << "t=35 tap " << store << "/PartyFavoursTab\n"
         << "t=36 tap " << store << "/ScrollView/Content/Magnet/BuyButton\n";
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
  ASSERT_EQ(test_support::RunGameCaptured({"--headless", "--play", "--seconds", "38", "--seed", "7",
                                           "--input", feed, "--data-dir", dir.string()}),
            0);
  int added = -1;
  const std::regex over(R"(Run over: score \d+, coins \d+ \((\d+) added to "Coins"\))");
  for (const engine::LogLine& l : log.lines()) {
    std::smatch m;
    if (std::regex_search(l.text, m, over)) added = std::stoi(m[1].str());
  }
  ASSERT_GE(added, 0) << "the run ended at its wall";
  EXPECT_TRUE(log.Contains("Screen: PostMatch -> ZombieCollection"));
  std::string out;
  ASSERT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out), 0);
  const nlohmann::json save = nlohmann::json::parse(out);
  const int price = PickupDataObject::Load()->MagnetTiers()[1].cost;
  EXPECT_EQ(save["MagnetPowerupTier"], 1);
  EXPECT_EQ(save["Coins"], 600 + added - price);
  EXPECT_EQ(save["UpgradesPurchased"], 1);
}

}  // namespace
}  // namespace shamble

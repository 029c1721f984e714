// The executable buys a character on the collection screen from a scripted feed: the save it leaves
// holds the coins less the price, the character's list at AVAILABLE and the character as the current
// zombie.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/save/save_manager.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

std::string Shamble(const std::string& args) {
  std::string cmd = "'";
  cmd.append(SHAMBLE_BINARY).append("' ").append(args).append(" 2>/dev/null");
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return "";
  std::array<char, 4096> buf;
  std::string out;
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
  ::pclose(p);
  return out;
}

TEST(CollectionPurchaseCli, AScriptedPurchaseLowersTheCoinsByThePriceAndMakesTheCharacterCurrent) {
  engine::test_support::TempDataDir dir("shamble-collection-cli");
  // A save with enough coins for Grandma (1,500).
  test_support::BootTheGame(1.0);
  ASSERT_NE(SaveManager::Instance(), nullptr);
  SaveManager::Instance()->SetSaveData("Coins", 4000);
  ASSERT_TRUE(SaveManager::Instance()->SaveNow());
  test_support::ShutTheGame();

  const std::string feed = (dir.path() / "buy.txt").string();
  std::ofstream(feed)
      << "t=5.0 tap /UICanvas/NotchPosition/MainScreen/ZombiesButton\n"
         "t=6.5 tap /UICanvas/NotchPosition/ZombieCollection/Viewport/Content/BeachCollection/"
         "Collection/Grandma\n"
         "t=8.0 tap /UICanvas/NotchPosition/ZombieCollection/DataPanel/WoodenBoard/CostContainer\n";
  const std::string data = " --data-dir '" + dir.string() + "'";
  Shamble("--headless --seed 3 --seconds 20 --input '" + feed + "'" + data);
  auto save = nlohmann::json::parse(Shamble("--print-save" + data), nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["Coins"], 2500);
  ASSERT_TRUE(save["Grandma"].is_array());
  EXPECT_EQ(save["Grandma"][0], 2);  // STORE_STATUS: AVAILABLE
  EXPECT_EQ(save["CurrentZombie"], 1);
}

}  // namespace
}  // namespace shamble

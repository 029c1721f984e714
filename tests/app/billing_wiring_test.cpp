// The purchases in the assembled game: the ports installed by WireGame, the real scenes, the save in a
// temporary data folder and the simulated store's account beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scenes.h"
#include "app/wiring.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/services/billing_plugin.h"
#include "engine/services/http.h"
#include "field/ports.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "line/ports.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class BillingWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
      engine::HttpResponse r;
      r.status = 204;
      return r;
    });
    std::filesystem::create_directories(StoreDir());
    engine::BillingPlugin::SetStoreDir(StoreDir());
  }
  void TearDown() override {
    engine::Engine::Reset();
    InstallFoundationPorts({});
    InstallLinePorts({});
    InstallFieldPorts({});
    engine::Http::ResetTransport();
    engine::BillingPlugin::SetStoreDir("");
  }
  std::string StoreDir() const { return data.string() + "/store"; }
  // One start of the game, as the executable starts it, for `seconds` of the virtual clock.
  void Launch(double seconds = 8) {
    engine::Engine::Reset();
    WireGame();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    engine::Engine::RunSeconds(seconds);
  }
  static int Coins() { return SaveManager::Instance()->GetIntSaveData("Coins", -1); }

  engine::test_support::TempDataDir data{"shamble-billing-wiring"};
};

TEST_F(BillingWiringTest, AnUnconsumedCoinPackIsGrantedAtTheFirstStartOnly) {
  auto pack =
      engine::BillingPlugin::MakeSignedPurchase("com.shamble.coins.small", "SIM.wired-1", 1700000000000);
  pack.consumable = true;
  ASSERT_TRUE(engine::BillingPlugin::WritePurchases({pack}));
  Launch();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(engine::BillingPlugin::ReadPurchases()[0].consumed);
  const std::string save = SaveManager::Instance()->GetSaveText();
  EXPECT_NE(save.find("SIM.wired-1"), std::string::npos);
  Launch();
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(BillingWiringTest, AForgedCoinPackGrantsNothingWithOneErrorAndStaysUnconsumed) {
  auto pack =
      engine::BillingPlugin::MakeSignedPurchase("com.shamble.coins.small", "SIM.forged-1", 1700000000000);
  pack.consumable = true;
  pack.data.replace(pack.data.find("1700000000000"), 13, "1700000000001");
  ASSERT_TRUE(engine::BillingPlugin::WritePurchases({pack}));
  engine::LogCapture log;
  Launch();
  EXPECT_EQ(Coins(), 0);
  int errors = 0;
  for (const auto& l : log.lines())
    errors += l.level == engine::LogLevel::Error && l.text.find("SIM.forged-1") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(engine::BillingPlugin::ReadPurchases()[0].consumed);
}

TEST_F(BillingWiringTest, TheRestoreButtonReturnsWhatTheAccountOwns) {
  auto doubler =
      engine::BillingPlugin::MakeSignedPurchase("com.shamble.coindoubler", "SIM.wired-2", 1700000000000);
  doubler.delivered = true;
  ASSERT_TRUE(engine::BillingPlugin::WritePurchases({doubler}));
  Launch();
  EXPECT_FALSE(SaveManager::Instance()->GetBoolSaveData("CoinDoubler", true));
  GameManager::Instance()->onButtonPressed("RestorePurchase");
  engine::Engine::RunFrames(10);
  EXPECT_TRUE(SaveManager::Instance()->GetBoolSaveData("CoinDoubler", false));
}

}  // namespace
}  // namespace shamble

// Coins in the assembled game: the till's not-enough-coins box is the game's message box, a line's
// coins fly from the beach into the interface, and a coin reward outside the run rolls out in the
// header.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "line/ports.h"
#include "progression/economy/cashier.h"
#include "progression/score/score_manager.h"
#include "screens/coins/coin_presentation.h"
#include "screens/coins/coin_presentations.h"
#include "screens/coins/header.h"
#include "screens/coins/header_coin_rollout.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/widgets/value_roller.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// The listener passed to StartListening is a plain function with no captures, so the count sits at
// namespace scope. SetUp zeroes it, and a test therefore sees only its own presentations.
int done = 0;
void CountDone() {
  ++done;
}

class CoinsInGame : public ::testing::Test {
 protected:
  // The score statics are reset before the boot so that nothing from an earlier test reaches the
  // new game. The count is zeroed and the listener added after the boot, so a presentation that
  // ended while booting would not be counted.
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    ScoreManager::ResetStatics();
    test_support::BootTheGame(5.0, 7);
    done = 0;
    EventManager::StartListening("OnPresentationDone", &CountDone);
  }
  void TearDown() override {
    test_support::ShutTheGame();
    ScoreManager::ResetStatics();
    engine::Log::SetPrintToStderr(true);
  }
  // As a member it exists before SetUp boots the game and is destroyed after TearDown has shut it,
  // so the game has its data directory for its whole life.
  engine::test_support::TempDataDir dir{"shamble-coins-in-game"};
};

TEST_F(CoinsInGame, APurchaseShortOfCoinsShowsTheMessageBoxAndChangesNothing) {
  SaveManager* save = SaveManager::Instance();
  save->SetSaveData("Coins", 10);
  EXPECT_FALSE(Cashier::MakePurchase(100));
  EXPECT_EQ(save->GetIntSaveData("Coins", -1), 10);
  engine::Engine::RunSeconds(1.0);
  Dialog* box = PopupManager::Instance()->ActivePopup();
  ASSERT_NE(box, nullptr);
  auto* text = engine::UiLookup::Find(box->gameObject(), "Dialog_Box/Backing/DescriptionText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::TextLabel>()->text(),
            TextLocalizer::GetLocalizedString("NOT_ENOUGH_COINS"));
  // A price equal to the balance is still affordable: 10 coins less 10 leaves exactly 0.
  EXPECT_TRUE(Cashier::MakePurchase(10));
  EXPECT_EQ(save->GetIntSaveData("Coins", -1), 0);
}

TEST_F(CoinsInGame, ALinesCoinsFlyFromTheBeachIntoTheInterfaceAndEnd) {
  CoinPresentation* spawner = CoinPresentations::Spawner();
  ASSERT_NE(spawner, nullptr);
  // The call goes through the line's port rather than straight to the spawner, so the wiring
  // between the two is tested as well.
  linePorts().hud->CoinPresentation(3, {24, 0, 10});
  // Checked before a frame runs, so the spawner has to become its parent's last child within the
  // call itself.
  EXPECT_EQ(spawner->gameObject(), spawner->gameObject()->parent()->children().back())
      << "drawn above every panel";
  engine::Engine::RunSeconds(2.0);
  // Three coins flew but the event came once: it marks the end of the whole batch, not of a coin.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(spawner->flying().empty());
}

TEST_F(CoinsInGame, ARewardOutsideTheRunRollsOutInTheHeader) {
  HeaderCoinRollout* rollout = CoinPresentations::Rollout();
  ASSERT_NE(rollout, nullptr);
  bool told = false;
  // The flag takes the callback's argument, so it turns true only if the callback ran and reported
  // a finished presentation.
  CoinPresentations::Present(40, {}, false, [&told](bool finished) { told = finished; });
  EXPECT_TRUE(rollout->presenting());
  foundationPorts().screens->onCoinPresentation(25, {}, false);  // ignored while busy
  engine::Engine::RunSeconds(3.0);
  EXPECT_TRUE(told);
  // The 25-coin request came while the 40 were rolling. A count of one shows that it raised no
  // event of its own and was not queued to run within these three seconds.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(rollout->presenting());
}

TEST_F(CoinsInGame, ADialogsShownTotalHidesHalfASecondAfterItReachesTheBalanceChangedOrNot) {
  engine::GameObject* headerObject =
      engine::UiLookup::Find(engine::UiLookup::FindWithTag("UICanvas"), "NotchPosition/Header");
  ASSERT_NE(headerObject, nullptr);
  Header* header = headerObject->GetComponent<Header>();
  ASSERT_NE(header, nullptr);
  auto totalShown = [] { return UIScreenManager::total_coins->gameObject()->activeSelf(); };
  SaveManager* save = SaveManager::Instance();
  for (int coins : {120, 120}) {  // a roll, then no change (the total jumps and still tells it)
    save->SetSaveData("Coins", coins);
    UIScreenManager::ShowTotalCoins(true);
    // The header must be waiting before the currency update goes out, because on the second pass
    // the total can reach the unchanged balance at once.
    header->HideCoinsAfterPresentation();
    EventManager::TriggerEvent("UpdateCurrency");
    // 0.3 s is shorter than the half-second delay, so the total must still show even when it
    // arrived immediately. The further 3 s cover both the roll and the delay.
    engine::Engine::RunSeconds(0.3);
    EXPECT_TRUE(totalShown()) << coins;
    engine::Engine::RunSeconds(3.0);
    EXPECT_FALSE(totalShown()) << coins;
    EXPECT_FALSE(header->waitingForRoller());
    EXPECT_EQ(UIScreenManager::total_coins->DisplayValue(), coins);
  }
}

}  // namespace
}  // namespace shamble

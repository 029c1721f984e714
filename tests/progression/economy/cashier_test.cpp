/*
 * Tests spending and earning coins against a real save in a temporary directory. Cashier checks
 * the saved balance and either takes the price or asks the screens port for a dialog, while
 * RewardsParser adds to the same balance. A completed change marks the save as pending and raises
 * UpdateCurrency, so the cases check the balance, the event count and the recorded dialogs
 * together.
 */
#include "progression/economy/cashier.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/http.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/save/save_manager.h"
#include "progression/default_ports.h"
#include "progression/economy/rewards_parser.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// Stands in for the screens and keeps each dialog's arguments. The button callback is stored and
// not run, so a test can press it later or check that it is empty.
struct RecordingPopups : DefaultProgressionScreensPort {
  struct Box {
    std::string title, text, buttonKey;
    bool aboveHeader;
    std::function<void()> onButton;
  };
  std::vector<Box> boxes;
  int storeOpened = 0;
  void ShowOKOnlyDialog(const std::string& title, const std::string& text, const std::string& key, bool above,
                        std::function<void()> onButton) override {
    boxes.push_back({title, text, key, above, std::move(onButton)});
  }
  void ShowStoreDialogCoins() override { ++storeOpened; }
};

// Kept at namespace scope because the listener is a plain function without captures. It therefore
// outlives each test and has to be zeroed in SetUp.
int updates = 0;
void CountUpdate() {
  ++updates;
}

class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters. The failing transport is in place before the save manager is created, so
    // no request reaches the network, and one frame runs before the counter is zeroed and the
    // listener added, so events from startup are not counted.
    engine::Engine::Reset();
    engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
      engine::HttpResponse r;
      r.error = true;
      return r;
    });
    save = SaveManager::Instance();
    engine::Engine::Frame(1.0 / 60);
    updates = 0;
    EventManager::StartListening("UpdateCurrency", &CountUpdate);
  }
  void TearDown() override {
    // The engine is reset while the failing transport is still set, so requests made during the
    // reset stay local too.
    engine::Engine::Reset();
    engine::Http::ResetTransport();
  }
  // The default of -1 tells a missing balance apart from a balance of 0.
  int Coins() const { return save->GetIntSaveData("Coins", -1); }

  // Members are destroyed in reverse order: scoped goes before popups, which it points to, and the
  // directory goes last.
  engine::test_support::TempDataDir dir{"shamble-cashier"};
  RecordingPopups popups;
  ScopedProgressionPorts scoped{{.screens = &popups}};
  SaveManager* save = nullptr;
};

TEST_F(EconomyTest, AnExactPriceIsAffordableAndLeavesZero) {
  save->SetSaveData("Coins", 100);
  EXPECT_TRUE(Cashier::CanAfford(100, true, true));
  EXPECT_TRUE(Cashier::MakePurchase(100));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(save->shouldSave());
  EXPECT_TRUE(popups.boxes.empty());
}

// The second argument of CanAfford decides whether a dialog appears, and the third whether its
// button opens the store. Without the third, the callback is empty and must be tested before it is
// called.
TEST_F(EconomyTest, OneShortShowsTheBoxOnlyWhenAskedAndItsButtonOpensTheStoreOnlyWhenAsked) {
  save->SetSaveData("Coins", 99);
  EXPECT_FALSE(Cashier::CanAfford(100, false, true));
  EXPECT_TRUE(popups.boxes.empty());
  EXPECT_FALSE(Cashier::CanAfford(100, true, false));
  ASSERT_EQ(popups.boxes.size(), 1u);
  EXPECT_EQ(popups.boxes[0].title, "");
  EXPECT_EQ(popups.boxes[0].text, TextLocalizer::GetLocalizedString("NOT_ENOUGH_COINS"));
  EXPECT_EQ(popups.boxes[0].buttonKey, "BUY_LABEL");
  EXPECT_FALSE(popups.boxes[0].aboveHeader);
  EXPECT_FALSE(popups.boxes[0].onButton) << "the button only closes the box";
  EXPECT_FALSE(Cashier::CanAfford(100, true, true));
  ASSERT_TRUE(popups.boxes[1].onButton);
  popups.boxes[1].onButton();
  EXPECT_EQ(popups.storeOpened, 1);
}

TEST_F(EconomyTest, APurchaseShortOfCoinsChangesNothingAndOffersTheStore) {
  save->SetSaveData("Coins", 99);
  EXPECT_FALSE(Cashier::MakePurchase(100));
  EXPECT_EQ(Coins(), 99);
  EXPECT_EQ(updates, 0);
  ASSERT_EQ(popups.boxes.size(), 1u);
  ASSERT_TRUE(popups.boxes[0].onButton);
}

TEST_F(EconomyTest, AFreePurchaseSucceedsAndStillAnnouncesTheBalance) {
  save->SetSaveData("Coins", 7);
  EXPECT_TRUE(Cashier::MakePurchase(0));
  EXPECT_EQ(Coins(), 7);
  // The event follows every successful purchase, even one that leaves the balance at 7.
  EXPECT_EQ(updates, 1);
}

// Subtracting a price of -10 would turn 50 coins into 60, so negative amounts are refused before
// any change. Each of the three calls logs at least one warning, and no dialog offers the store.
TEST_F(EconomyTest, NegativePricesAndRewardsAreRefused) {
  save->SetSaveData("Coins", 50);
  engine::LogCapture log;
  EXPECT_FALSE(Cashier::CanAfford(-10, true, true));
  EXPECT_FALSE(Cashier::MakePurchase(-10));
  RewardsParser::onRewardReceived(Rewards::COINS, -30);
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(popups.boxes.empty());
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 3);
}

TEST_F(EconomyTest, PricesAndRewardsPastTheIntRangeSaturate) {
  // Held in 64 bits so that kMax + 1 and kMax * 3 are computed without overflow. Cut down to 32
  // bits, kMax + 1 would become negative and look affordable.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  save->SetSaveData("Coins", static_cast<int>(kMax - 5));
  EXPECT_FALSE(Cashier::MakePurchase(kMax + 1)) << "never affordable, never wraps";
  EXPECT_EQ(Coins(), kMax - 5);
  RewardsParser::onRewardReceived(Rewards::COINS, kMax * 3);
  EXPECT_EQ(Coins(), kMax);
  EXPECT_TRUE(Cashier::MakePurchase(kMax));
  EXPECT_EQ(Coins(), 0);
}

TEST_F(EconomyTest, ARewardOfCoinsIsAddedSavedAndAnnounced) {
  save->SetSaveData("Coins", 10);
  RewardsParser::onRewardReceived(Rewards::COINS, 300);
  EXPECT_EQ(Coins(), 310);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(save->shouldSave());
  // A reward kind other than COINS changes neither the balance nor the event count.
  RewardsParser::onRewardReceived(static_cast<Rewards>(3), 300);
  EXPECT_EQ(Coins(), 310);
  EXPECT_EQ(updates, 1);
}

TEST_F(EconomyTest, ANegativeSavedBalanceCountsAsZero) {
  save->SetSaveData("Coins", -20);
  EXPECT_TRUE(Cashier::CanAfford(0, false, false));
  EXPECT_FALSE(Cashier::CanAfford(1, false, false));
  // The negative balance is raised to 0 before the reward is added, so the result is 0 + 5 = 5 and
  // not -15.
  RewardsParser::onRewardReceived(Rewards::COINS, 5);
  EXPECT_EQ(Coins(), 5);
}

}  // namespace
}  // namespace shamble

// The giveaway in the assembled game: the roll after a run, the pending gift kept across rolls and a
// restart, the "Special Giveaway" popup with one gift at its zone's amount, the payment when the
// video pays, and one "Giveaway" event per popup.
#include "screens/popups/giveaway.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/random.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "progression/default_ports.h"
#include "progression/ports.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "screens/rewarded_video_port.h"
#include "tests/app/game_boot.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// The ad service as the giveaway sees it: zone amounts, and a video that pays (or cannot show).
struct Videos : DefaultRewardedVideoPort {
  bool pays = true;
  std::vector<AdZones> shown;
  int GetRewardAmountForZone(AdZones zone) override { return zone == AdZones::GIVEAWAY_COINS ? 1500 : 2; }
  void ShowCoinMinerAd(AdZones zone, Reward onReward) override {
    shown.push_back(zone);
    if (pays && onReward) onReward(GetRewardAmountForZone(zone));
  }
};

struct Events : DefaultProgressionServicesPort {
  std::vector<std::pair<std::string, Params>> sent;
  void TrackEvent(const std::string& event, const Params& params) override {
    sent.emplace_back(event, params);
  }
};

class GiveawayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    Giveaway::ResetStatics();
    test_support::BootTheGame(4.0);
    Install();
  }
  void TearDown() override {
    ports_.reset();
    doubles_.reset();
    videoPort_.reset();
    test_support::ShutTheGame();
    Giveaway::ResetStatics();
    engine::Log::SetPrintToStderr(true);
  }
  // After the boot: the game's wiring installs the ad service's videos.
  void Install() {
    videoPort_.reset();
    videoPort_ = std::make_unique<ScopedRewardedVideoPort>(&videos);
    const FoundationPorts game = foundationPorts();  // a copy: the doubles install themselves first
    doubles_ = std::make_unique<test_support::ScopedFoundationDoubles>(game);
    doubles_->screens.fn.IsTutorialCompleted = [this] { return tutorialDone; };
    ProgressionPorts p = progressionPorts();
    p.services = &events;
    ports_ = std::make_unique<ScopedProgressionPorts>(p);
  }
  static SaveManager& Save() { return *SaveManager::Instance(); }
  // Opens the pending giveaway as the idle collection screen does.
  static Giveaway* Open() {
    Giveaway::ShowGiveaway();
    Dialog* top = PopupManager::Instance()->ActivePopup();
    Giveaway* g = top ? top->GetComponent<Giveaway>() : nullptr;
    engine::Engine::RunFrames(1);
    return g;
  }
  int GiveawayEvents() const {
    int n = 0;
    for (const auto& [e, p] : events.sent) n += e == "Giveaway";
    return n;
  }
  static std::string Param(const Events::Params& params, const char* key) {
    for (const auto& [k, v] : params)
      if (k == key) return v;
    return "<none>";
  }

  bool tutorialDone = true;
  Videos videos;
  std::unique_ptr<ScopedRewardedVideoPort> videoPort_;
  Events events;
  std::unique_ptr<test_support::ScopedFoundationDoubles> doubles_;
  std::unique_ptr<ScopedProgressionPorts> ports_;
  engine::test_support::TempDataDir dir{"shamble-giveaway"};
};

TEST_F(GiveawayTest, DuringTheTutorialNothingIsPendingEvenForced) {
  tutorialDone = false;
  for (int i = 0; i < 50; ++i) Giveaway::RollDice(i % 2 == 0);
  EXPECT_FALSE(Giveaway::ShowGiveawayFlag());
  EXPECT_EQ(Open(), nullptr);
}

TEST_F(GiveawayTest, ARollAfterTheTutorialComesUpAboutOnceInFourAndAPendingOneStays) {
  int pending = 0;
  for (int i = 0; i < 400; ++i) {
    Giveaway::ResetStatics();
    Save().SetBoolSaveData(Giveaway::kPendingKey, false);
    Giveaway::RollDice(false);
    pending += Giveaway::ShowGiveawayFlag();
  }
  EXPECT_GT(pending, 60);
  EXPECT_LT(pending, 140);

  // Forced: pending; further rolls keep it until it is shown.
  Giveaway::RollDice(true);
  for (int i = 0; i < 20; ++i) Giveaway::RollDice(false);
  EXPECT_TRUE(Giveaway::ShowGiveawayFlag());
  Giveaway* g = Open();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(Giveaway::ShowGiveawayFlag()) << "shown: no longer pending";
  EXPECT_FALSE(Save().GetBoolSaveData(Giveaway::kPendingKey, true));
}

TEST_F(GiveawayTest, APendingGiveawaySurvivesARestart) {
  Giveaway::RollDice(true);
  ASSERT_TRUE(Save().SaveNow());
  // A new process on the same data folder.
  ports_.reset();
  doubles_.reset();
  videoPort_.reset();
  test_support::ShutTheGame();
  Giveaway::ResetStatics();
  test_support::BootTheGame(4.0);
  Install();
  EXPECT_TRUE(Giveaway::ShowGiveawayFlag());
  EXPECT_NE(Open(), nullptr);
}

// The pending flag held in memory belongs to one start of the game: a game started again in the same
// process on a folder whose save holds no giveaway has none pending.
TEST_F(GiveawayTest, AGameStartedAgainOnAnotherFolderHasNoPendingGiveawayFromTheOneBefore) {
  Giveaway::RollDice(true);
  ASSERT_TRUE(Giveaway::ShowGiveawayFlag());
  ports_.reset();
  doubles_.reset();
  videoPort_.reset();
  test_support::ShutTheGame();
  {
    engine::test_support::TempDataDir other{"shamble-giveaway-other"};
    test_support::BootTheGame(4.0);
    Install();
    EXPECT_FALSE(Giveaway::ShowGiveawayFlag());
    EXPECT_EQ(Open(), nullptr);
    ports_.reset();
    doubles_.reset();
    videoPort_.reset();
    test_support::ShutTheGame();
  }
}

TEST_F(GiveawayTest, ThePopupOffersOneGiftAtItsZonesAmountAndPaysItWhenTheVideoPays) {
  int coinsOffered = 0, brainsOffered = 0;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    Giveaway::RollDice(true);
    Giveaway* g = Open();
    ASSERT_NE(g, nullptr);
    const bool coins = g->offersCoins();
    (coins ? coinsOffered : brainsOffered)++;
    Giveaway::RewardObjects& offered = coins ? g->coinsReward : g->brainsReward;
    Giveaway::RewardObjects& other = coins ? g->brainsReward : g->coinsReward;
    EXPECT_TRUE(offered.button->activeSelf());
    EXPECT_FALSE(other.button->activeSelf());
    EXPECT_EQ(offered.rewardAmount->text(), coins ? "+1,500" : "+2");

    const int coinsBefore = Save().GetIntSaveData("Coins", 0);
    const int brainsBefore = Save().GetIntSaveData("BrainPowerups", 0);
    const int eventsBefore = GiveawayEvents();
    videos.pays = i % 4 != 3;
    if (i % 5 == 4) {
      g->No();
    } else if (coins) {
      g->FreeCoins();
    } else {
      g->FreeBrains();
    }
    const bool paid = i % 5 != 4 && videos.pays;
    EXPECT_EQ(Save().GetIntSaveData("Coins", 0), coinsBefore + (paid && coins ? 1500 : 0));
    EXPECT_EQ(Save().GetIntSaveData("BrainPowerups", 0), brainsBefore + (paid && !coins ? 2 : 0));
    if (i % 5 != 4 && !videos.pays) {
      // No video: nothing paid, the popup stays for another try or a refusal.
      EXPECT_EQ(GiveawayEvents(), eventsBefore);
      EXPECT_FALSE(g->closing());
      g->No();
    }
    ASSERT_EQ(GiveawayEvents(), eventsBefore + 1) << "one event per popup";
    const Events::Params& params = events.sent.back().second;
    EXPECT_EQ(Param(params, "Watched"), paid ? "true" : "false");
    EXPECT_EQ(Param(params, "Reward"), coins ? "Coins" : "Brains");
    EXPECT_EQ(Param(params, "Amount"), coins ? "1500" : "2");
    g->No();  // a second press while closing sends nothing more
    EXPECT_EQ(GiveawayEvents(), eventsBefore + 1);
    // "Out", then closed half a second of real time later.
    engine::Engine::RunSeconds(0.4);
    EXPECT_EQ(g->animator->currentStateName(0), "Out");
    engine::Engine::RunSeconds(0.5);
    EXPECT_EQ(PopupManager::Instance()->ActivePopup(), nullptr);
  }
  EXPECT_GT(coinsOffered, 8);
  EXPECT_GT(brainsOffered, 8);
}

}  // namespace
}  // namespace shamble

// Rewarded videos end to end on the simulated network: what each zone pays, the one reward per show,
// the failures and the answers nobody asked for.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "services/purchasing/purchasing_manager.h"
#include "tests/services/ads/ads_fixture.h"

namespace shamble {
namespace {

using engine::AdShowOutcome;

// Adds counters for the completion event and the close callbacks to the ad fixture. The usual path
// through these tests is to show a video, run frames until it is answered, then compare coins,
// recorded views and analytics. A show arms one reward, and the close that follows pays it.
class AdRewards : public test_support::AdsTest {
 protected:
  // The listener holds `this` and the flag is static, so both would outlast the test object; they
  // are cleared before the fixture resets the engine. This also runs for tests that started no
  // listener.
  void TearDown() override {
    EventManager::StopListening("RewardedAdCompleted", EventListener::Named(this, "completed", [] {}));
    UIScreenManager::hasWatchedVideoInCurrentRun = false;
    AdsTest::TearDown();
  }
  void CountCompleted() {
    EventManager::StartListening("RewardedAdCompleted",
                                 EventListener::Named(this, "completed", [this] { ++completed; }));
  }
  // The counter's address doubles as the owner key. A registered callback is used up by a close or
  // dropped by a failure, so a test registers again before each show it wants counted.
  void Closing(int* counter) {
    Advertising::AddOnAdClosed(counter, [counter] { ++*counter; });
  }
  int completed = 0;
};

TEST_F(AdRewards, APremiumVideoAddsItsCoinsBeforeTheRollOutAndTellsOnce) {
  ASSERT_TRUE(AdMediationManager::SessionStarted());
  CountCompleted();
  int closed = 0;
  Closing(&closed);
  const int before = Coins();
  AdMediationManager::ShowCurrencyRewardAd(false);
  // These checks come before a frame has run, so they describe what the show call itself does.
  EXPECT_TRUE(engine::AudioListener::pause()) << "audio pauses while the video plays";
  EXPECT_EQ(screens.Count("indicator on"), 1);
  EXPECT_EQ(Zones().GetCurrentAdZone(), AdZones::PREMIUM);
  UntilAnswered();
  EXPECT_EQ(Coins(), before + 50);
  // The fixture records a HUD presentation as a negative amount, so a single 50 means the header.
  EXPECT_EQ(presentations, std::vector<int>{50}) << "one roll-out in the header, not in the HUD";
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_EQ(screens.Count("indicator off"), 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(Watched(), 1);
  EXPECT_EQ(analytics.events.back(), "WatchedAd RewardType=Currency RewardAmount=50 Screen=none");
  EXPECT_EQ(Views(AdZones::PREMIUM).size(), 1u);
  EXPECT_FALSE(Advertising::RewardArmed());
  EXPECT_EQ(Advertising::PendingOnAdClosed(), 0u);
}

// The zone's row picks the payout, not the method called, so all eight cases go through
// ShowCoinMinerAd. COIN_MINER_1 hands 30 to PostMinerAd, which uses up the callback, and adds no
// coins; SAVE_ME sets the revive flag, leaves `got` at -1 and leaves the callback in place.
TEST_F(AdRewards, EachRewardTypeReachesItsOwner) {
  struct Case {
    AdZones zone;
    int callbackAmount;  // -1: no callback
    bool revive;
    int coins;
  } cases[] = {
      {AdZones::PREMIUM_RESULTS, -1, false, 50},
      {AdZones::SAVE_ME, -1, true, 0},
      {AdZones::COIN_MINER_1, 30, false, 0},
      {AdZones::COIN_MINER_3, 480, false, 0},
      {AdZones::COIN_MINER_TIMER_DECREASE, 30, false, 0},
      {AdZones::GIVEAWAY_COINS, 100, false, 0},
      {AdZones::GIVEAWAY_BRAINS, 1, false, 0},
      {AdZones::SKIP_UPGRADE, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AdZoneName(c.zone));
    // The flag would otherwise stay set after the SAVE_ME case and fail the ones after it.
    UIScreenManager::hasWatchedVideoInCurrentRun = false;
    int got = -1;
    Advertising::PostMinerAd = [&got](int amount) { got = amount; };
    const int before = Coins();
    AdMediationManager::ShowCoinMinerAd(c.zone);
    UntilAnswered();
    EXPECT_EQ(Coins() - before, c.coins);
    EXPECT_EQ(UIScreenManager::hasWatchedVideoInCurrentRun, c.revive);
    EXPECT_EQ(got, c.callbackAmount);
    // Paid or not, the pending callback of a zone that pays coins or a revive stays for its owner.
    EXPECT_EQ(static_cast<bool>(Advertising::PostMinerAd), c.callbackAmount < 0);
    // The callback refers to this round's `got`, so it must go before the variable does.
    Advertising::PostMinerAd = nullptr;
  }
  EXPECT_EQ(Watched(), 8);
}

TEST_F(AdRewards, ASkippedVideoStillPaysAndAFailedOneShowsTheBoxAndDropsEverything) {
  engine::AdScript s = Script();
  // The three shows below take these outcomes in order.
  s.shows = {AdShowOutcome::Skipped, AdShowOutcome::Failure, AdShowOutcome::FailureThenClose};
  SetScript(s);
  CountCompleted();
  int closed = 0;
  // Skipped: the close alone still pays (the reward is paid on close).
  Closing(&closed);
  int coins = Coins();
  AdMediationManager::ShowCurrencyRewardAd(false);
  UntilAnswered();
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(closed, 1);
  // Failure: the box, nothing paid, the close callbacks and the pending miner callback dropped.
  Closing(&closed);
  bool minerCalled = false;
  Advertising::PostMinerAd = [&minerCalled](int) { minerCalled = true; };
  coins = Coins();
  AdMediationManager::ShowCurrencyRewardAd(false);
  UntilAnswered();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(screens.Count("dialog NO_VIDEOS_AVAILABLE_TITLE/NO_VIDEOS_AVAILABLE_DESC below"), 1);
  EXPECT_EQ(Advertising::PendingOnAdClosed(), 0u);
  EXPECT_FALSE(Advertising::PostMinerAd) << "a failed show leaves no stale reward callback";
  EXPECT_FALSE(engine::AudioListener::pause());
  // A failure followed by a close of the same ad pays nothing and tells nothing.
  Closing(&closed);
  coins = Coins();
  AdMediationManager::ShowCoinMinerAd(AdZones::COIN_MINER_1);
  UntilAnswered();
  // The extra frames give the close that follows the failure time to arrive.
  Frames(5);
  EXPECT_FALSE(minerCalled);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(closed, 1) << "callbacks dropped by the failure never run";
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Watched(), 1);
  // Three shows turn the indicator on three times, and it goes off 1 + 1 + 2 = 4 times.
  EXPECT_EQ(screens.Count("indicator on"), screens.Count("indicator off") - 1)
      << "the failure's close hides the indicator once more";
}

TEST_F(AdRewards, AnswersForVideosNeverShownPayNothingButRunTheCloseCallbacks) {
  CountCompleted();
  int closed = 0;
  Closing(&closed);
  const int coins = Coins();
  // A completion and a close arrive with no show before them. Payment needs a reward armed by a
  // show, while the close callbacks run on the close regardless.
  Sdk()->SendUnpromptedRewardedAdCompleted("vz_premium");
  Sdk()->SendUnpromptedClose();
  Frames(3);
  EXPECT_EQ(Coins(), coins) << "the reward starts disarmed";
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Watched(), 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(Views(AdZones::PREMIUM).empty());
  // A second close after a paid one pays nothing more.
  AdMediationManager::ShowCurrencyRewardAd(false);
  UntilAnswered();
  ASSERT_EQ(Coins(), coins + 50);
  // The paid close disarmed the reward, so this one finds nothing to pay and records no second
  // view.
  Sdk()->SendUnpromptedClose();
  Frames(3);
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(Watched(), 1);
  EXPECT_EQ(Views(AdZones::PREMIUM).size(), 1u);
}

// While a show is under way, further requests are dropped without a dialog, whether they come in
// the same frame or the next.
TEST_F(AdRewards, ADoubleTapPaysOneReward) {
  const int coins = Coins();
  AdMediationManager::ShowCurrencyRewardAd(false);
  AdMediationManager::ShowCurrencyRewardAd(false);
  Frames(1);
  AdMediationManager::ShowCurrencyRewardAd(false);
  UntilAnswered();
  EXPECT_EQ(ShowsAsked(), 1) << "one video asked for";
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(Watched(), 1);
  EXPECT_EQ(screens.Count("dialog NO_VIDEOS_AVAILABLE_TITLE/NO_VIDEOS_AVAILABLE_DESC below"), 0);
}

TEST_F(AdRewards, ASilentShowKeepsTheIndicatorUntilALateClosePaysOnce) {
  engine::AdScript s = Script();
  // The network accepts the show and sends no answer, so it stays under way until a close is sent
  // by hand.
  s.show = AdShowOutcome::Silence;
  SetScript(s);
  const int coins = Coins();
  AdMediationManager::ShowCurrencyRewardAd(false);
  Wait(600);
  Frames(10);
  EXPECT_TRUE(AdMediationManager::ShowUnderWay())
      << "no timeout: a playing video cannot be told from silence";
  EXPECT_EQ(screens.Count("indicator off"), 0);
  EXPECT_EQ(Coins(), coins);
  AdMediationManager::ShowCurrencyRewardAd(false);
  EXPECT_EQ(ShowsAsked(), 1);
  Sdk()->SendUnpromptedClose();
  // The second close finds the reward disarmed: it pays nothing but still hides the indicator,
  // hence two "indicator off" entries.
  Sdk()->SendUnpromptedClose();
  Frames(3);
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(Watched(), 1);
  EXPECT_EQ(screens.Count("indicator off"), 2);
}

TEST_F(AdRewards, AnUnknownRewardTypePaysNothingButStillCountsTheView) {
  for (auto& row : Zones().adZones)
    if (row.zone == AdZones::PREMIUM) row.rewardType = "Bogus";
  CountCompleted();
  engine::LogCapture log;
  const int coins = Coins();
  AdMediationManager::ShowCurrencyRewardAd(false);
  UntilAnswered();
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(presentations.empty());
  // The view is announced and counted although nothing is paid: the completion event and the
  // analytics do not depend on a known reward type.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Watched(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Bogus\""));
}

TEST_F(AdRewards, BeforeTheSessionOrOnALoginErrorAShowFailsAtOnceWithoutAskingTheNetwork) {
  for (const char* session : {"silence", "loginError"}) {
    SCOPED_TRACE(session);
    engine::AdScript s = Script();
    s.session = session;
    SetScript(s);
    // Capturing starts before Restart, since the login error is logged while the session is being
    // opened.
    engine::LogCapture log;
    Restart();
    // Drops the calls made by the start itself, so the empty list at the end of the round proves
    // that none of the requests below reached the network.
    Sdk()->ClearCalls();
    screens.seen.clear();
    ASSERT_FALSE(AdMediationManager::SessionStarted());
    if (std::string(session) == "loginError") {
      EXPECT_TRUE(log.Contains("NoInternet"));
    }
    const int coins = Coins();
    AdMediationManager::ShowLifeSaverAd();
    // No frame has run since the call, so the failure is handled inside ShowLifeSaverAd. The order
    // is part of the check: the indicator is hidden before the dialog opens.
    EXPECT_EQ(screens.seen,
              (std::vector<std::string>{"indicator on", "indicator off",
                                        "dialog NO_VIDEOS_AVAILABLE_TITLE/NO_VIDEOS_AVAILABLE_DESC below"}));
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(ShowsAsked(), 0);
    EXPECT_FALSE(Advertising::RewardArmed());
    Frames(5);
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(UIScreenManager::hasWatchedVideoInCurrentRun);
    // Before the session nothing else reaches the network either.
    AdMediationManager::PreloadAdForZoneName(AdZones::PREMIUM);
    AdMediationManager::ManualRegisterForPushNotifications("sender");
    EXPECT_EQ(AdMediationManager::GetRewardedInfoForZone(AdZones::PREMIUM).rewardAmount, 0);
    EXPECT_TRUE(AdMediationManager::GetRewardedInfoForZone(AdZones::PREMIUM).rewardMessage.empty());
    EXPECT_TRUE(Sdk()->Calls().empty());
  }
}

TEST_F(AdRewards, AZoneTheNetworkDoesNotKnowFailsToDisplay) {
  for (auto& row : Zones().adZones)
    if (row.zone == AdZones::PREMIUM) row.AndroidIdentifier = "vz_nobody_serves_this";
  const int coins = Coins();
  AdMediationManager::ShowCurrencyRewardAd(false);
  UntilAnswered();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(screens.Count("dialog NO_VIDEOS_AVAILABLE_TITLE/NO_VIDEOS_AVAILABLE_DESC below"), 1);
  // GRIND has no row: no id at all reaches the network.
  AdMediationManager::ShowCoinMinerAd(AdZones::GRIND);
  UntilAnswered();
  EXPECT_EQ(Sdk()->Calls().back(), "ShowRewardedAd(<none>)");
  EXPECT_EQ(screens.Count("dialog NO_VIDEOS_AVAILABLE_TITLE/NO_VIDEOS_AVAILABLE_DESC below"), 2);
  EXPECT_EQ(Watched(), 0);
}

TEST_F(AdRewards, TheNetworksConfigurationAndTheStoresProductsAreKept) {
  engine::AdScript s = Script();
  s.configuration =
      engine::AdConfiguration{{"n", "12"}, {"neg", "-3"}, {"bad", "x1"}, {"big", "99999999999"}};
  SetScript(s);
  // The restart opens a new session, which delivers the configuration just scripted.
  Restart();
  // The form with an int default parses the text; the form without one returns it raw, or nullopt
  // when the key is missing. "99999999999" is numeric but too large for a 32-bit int, so it counts
  // as not parsing.
  EXPECT_EQ(AdMediationManager::GetGameConfigurationValue("n", 5), 12);
  EXPECT_EQ(AdMediationManager::GetGameConfigurationValue("neg", 5), -3);
  EXPECT_EQ(AdMediationManager::GetGameConfigurationValue("missing", 5), 5);
  // Kept as the game always had it: a value that does not parse gives 0, not the default.
  EXPECT_EQ(AdMediationManager::GetGameConfigurationValue("bad", 5), 0);
  EXPECT_EQ(AdMediationManager::GetGameConfigurationValue("big", 5), 0);
  EXPECT_EQ(AdMediationManager::GetGameConfigurationValue("bad"), std::optional<std::string>("x1"));
  EXPECT_EQ(AdMediationManager::GetGameConfigurationValue("missing"), std::nullopt);
  EXPECT_EQ(AdMediationManager::GlobalProperties().size(), 4u);

  PurchasingManager* billing = PurchasingManager::Instance();
  ASSERT_NE(billing, nullptr);
  // Has to come before the Invoke, which reaches only listeners already subscribed.
  AdMediationManager::ListenToBilling();
  // An entry with an empty id is skipped and a repeated id keeps its first entry, so four products
  // become two and coins_1 stays at 0.99, not 1.99.
  billing->OnProductsReceived.Invoke({MarketProduct("coins_1", "Coins", "", "$1", 0.99f, ""),
                                      MarketProduct("", "Nothing", "", "", 1.0f, "EUR"),
                                      MarketProduct("coins_1", "Again", "", "$2", 1.99f, "USD"),
                                      MarketProduct("brains", "Brains", "", "2 EUR", 2.0f, "EUR")});
  const auto& products = AdMediationManager::ReceivedProducts();
  ASSERT_EQ(products.size(), 2u);
  EXPECT_EQ(products[0].productId, "coins_1");
  EXPECT_EQ(products[0].priceLocale, "USD") << "an empty locale is listed as USD";
  EXPECT_FLOAT_EQ(products[0].price, 0.99f);
  EXPECT_EQ(products[1].priceLocale, "EUR");
  AdMediationManager::TogglePushNotificationPermissions(false);
  AdMediationManager::ManualRegisterForPushNotifications("sender-1");
  const auto calls = Sdk()->Calls();
  EXPECT_EQ(calls[calls.size() - 2], "SendCustomEvent(2, 1)");
  EXPECT_EQ(calls.back(), "RegisterForPushNotifications(sender-1)");
}

TEST_F(AdRewards, ASavedConsentReachesTheNetworkOnceTheSaveHasLoaded) {
  // Restart writes the save first, so the new engine loads the 3 from disk.
  Save().SetSaveData("GDPRState", 3);
  Restart();
  int told = 0;
  for (const auto& c : Sdk()->Calls()) told += c == "SetGDPRState(3)";
  EXPECT_EQ(told, 1);
  EXPECT_EQ(AdMediationManager::GetGDPRState(), engine::AdGDPRState::CONSENT_GIVEN);
  // None of these values may be passed on as consent. 1 is not in the list, so the test says
  // nothing about it.
  for (int odd : {-1, 0, 2, 4, 99}) {
    Save().SetSaveData("GDPRState", odd);
    Sdk()->ClearCalls();
    Restart();
    for (const auto& c : Sdk()->Calls()) EXPECT_NE(c.rfind("SetGDPRState", 0), 0u) << odd;
  }
}

}  // namespace
}  // namespace shamble

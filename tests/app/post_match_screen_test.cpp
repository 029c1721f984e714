// The post-match screen after a declined run on the real scenes: the header, the share badge and the
// video button by the tutorial, the challenge banner or the rate check, the giveaway roll, the share
// picture and the share with its reward on the return, and one video per showing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/presentation/animator.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "progression/score/score_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/ports.h"
#include "screens/run/post_match_information_updater.h"
#include "screens/widgets/value_roller.h"
#include "tests/app/game_boot.h"
#include "tests/app/ui_taps.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;

// Records each picture and share request in place of the platform's sharing. A share succeeds
// while failWith is empty; otherwise it returns false with failWith as the error. Titles and
// descriptions are stored before that choice, so failed attempts are counted too.
struct Sharing : DefaultScreensSharingPort {
  std::vector<std::pair<int, int>> pictures;
  std::vector<std::string> titles, descriptions;
  std::string failWith;
  void TakeScreenShot(int score, int best) override { pictures.emplace_back(score, best); }
  bool Share(const std::string& title, const std::string& description, std::string& error) override {
    titles.push_back(title);
    descriptions.push_back(description);
    if (failWith.empty()) return true;
    error = failWith;
    return false;
  }
};
// Reports whatever challenge progress the test sets, and notes the real time of each queued banner
// so that its delay can be measured. The default of 0 stands for no completed challenge; 1 is a
// completed one.
struct Banners : DefaultScreensBannersPort {
  float progress = 0;
  std::vector<double> queuedAt;
  void QueueChallengeBanner() override { queuedAt.push_back(engine::Time::realtimeSinceStartup()); }
  float ActiveChallengeProgress() override { return progress; }
};
struct Giveaway : ScreensGiveawayPort {
  std::vector<bool> rolls;
  void RollGiveaway(bool forced) override { rolls.push_back(forced); }
};
// Keeps the callback of the latest subscriber so that a test can play the closing of the ad by
// calling it. Unsubscribing empties it, which lets a test check for that as well.
struct Ads : ScreensAdsPort {
  std::function<void()> closed;
  int subscriptions = 0;
  void SubscribeAdClosed(const void*, std::function<void()> onClosed) override {
    closed = std::move(onClosed);
    ++subscriptions;
  }
  void UnsubscribeAdClosed(const void*) override { closed = nullptr; }
};

// Boots the real game and replaces only its edges with recorders: sharing, banners, giveaway, ads,
// the tutorial's state and the video request. A test sets the recorders' inputs, calls ToResults
// to play and decline a run, then reads what they collected.
class PostMatchScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::BootPastTheTutorial();
    engine::Engine::RunSeconds(4.0);
    game = foundationPorts();
    doubles = std::make_unique<test_support::ScopedFoundationDoubles>(game);
    // The flag is read at each call, not copied, so a test can still change tutorialDone after
    // SetUp, as long as it does so before the screen asks.
    doubles->screens.fn.IsTutorialCompleted = [this] { return tutorialDone; };
    doubles->screens.fn.WatchVideoForCurrency = [this](bool results) { videos.push_back(results); };
    EventManager::StartListening("CheckRatingsPossibility",
                                 EventListener::Named(this, "rate", [this] { ++rateChecks; }));
    // The time of the reward is kept, not just a count, because the badge's hiding is measured
    // from it.
    EventManager::StartListening("ShareRewardAwarded", EventListener::Named(this, "reward", [this] {
                                   rewardAt.push_back(engine::Time::realtimeSinceStartup());
                                 }));
  }
  void TearDown() override {
    // The installed ports point at members of this fixture, so they are taken out before those
    // members are destroyed, and the game shuts down without them.
    scoped.reset();
    doubles.reset();
    // The mark is static and outlives the game, so a test that leaves it set would hand a pending
    // return to the next one.
    GameManager::isReturningFromShare = false;
    test_support::ShutTheGame();
  }
  // Runs the game frame by frame until the condition holds, counting 1/60 s for each frame, so a
  // limit of 1.0 allows about 60 frames. The condition is tested before each frame and once more
  // at the end, so the effect of the last frame still counts.
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  // A run, left to walk into the bottom wall, declined on its game-over panel.
  void ToResults() {
    // The recorders go in only now, after the boot, so they hold nothing from start-up.
    scoped = std::make_unique<ScopedScreensPorts>(
        ScreensPorts{.banners = &banners, .giveaway = &giveaway, .sharing = &sharing, .ads = &ads});
    GameManager::Instance()->onButtonPressed("Intro");
    ASSERT_TRUE(RunUntil([] { return S::IsInGameOver(); }, 30.0));
    engine::Engine::RunSeconds(0.6);
    test_support::TapUi(test_support::kNoThanks);
    ASSERT_TRUE(S::IsOnResults());
    // Until this line info is null, so a test must call ToResults before it touches the screen's
    // updater.
    info = S::postMatch->GetComponent<PostMatchInformationUpdater>();
    ASSERT_NE(info, nullptr);
  }
  static int Coins() { return Currency::Read(*SaveManager::Instance(), Currency::kCoins); }
  // Plays the player coming back from another application: focus is lost and regained, with a
  // frame after each change so that the game takes notice of both.
  void ReturnToTheGame() {
    engine::Engine::SetFocus(false);
    engine::Engine::RunFrames(1);
    engine::Engine::SetFocus(true);
    engine::Engine::RunFrames(1);
  }

  // Created before SetUp boots the game, and declared first so that it is destroyed after all the
  // members below.
  engine::test_support::TempDataDir dir{"shamble-post-match"};
  FoundationPorts game;
  std::unique_ptr<test_support::ScopedFoundationDoubles> doubles;
  std::unique_ptr<ScopedScreensPorts> scoped;
  Sharing sharing;
  Banners banners;
  Giveaway giveaway;
  Ads ads;
  bool tutorialDone = true;
  std::vector<bool> videos;
  int rateChecks = 0;
  std::vector<double> rewardAt;
  PostMatchInformationUpdater* info = nullptr;
};

TEST_F(PostMatchScreen, AfterTheTutorialTheResultsShowTheBadgeTheVideoThePictureAndAskForTheRatePrompt) {
  ToResults();
  EXPECT_TRUE(info->shareButtonReward->activeSelf());
  EXPECT_TRUE(info->watchAdButton->activeSelf());
  EXPECT_FALSE(info->fade->activeSelf());
  EXPECT_EQ(rateChecks, 1);
  EXPECT_TRUE(banners.queuedAt.empty());
  // One roll for the showing, and not a forced one.
  EXPECT_EQ(giveaway.rolls, (std::vector<bool>{false}));
  // The picture of the run; its first run's score is the best, so the two are equal (the badge's case).
  ASSERT_EQ(sharing.pictures.size(), 1u);
  EXPECT_EQ(sharing.pictures[0].first, ScoreManager::GetCurScore());
  EXPECT_EQ(sharing.pictures[0].first, sharing.pictures[0].second);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(info->flashAnimator->currentStateName(0), "Flash");
  EXPECT_TRUE(S::total_coins->gameObject()->activeInHierarchy());
  EXPECT_EQ(S::total_coins->Value(), Coins());
}

TEST_F(PostMatchScreen, DuringTheTutorialNeitherBadgeNorVideoShowsButAShareWorksAndItsReturnGivesNoCoins) {
  // Set before the run, because the badge and the video button are settled when the results
  // appear.
  tutorialDone = false;
  ToResults();
  EXPECT_FALSE(info->shareButtonReward->activeSelf());
  EXPECT_FALSE(info->watchAdButton->activeSelf());
  const int before = Coins();
  test_support::TapUi("NotchPosition/PostMatch/Share_Button");
  ASSERT_EQ(sharing.titles.size(), 1u);
  EXPECT_EQ(sharing.titles[0], "Shamble");
  EXPECT_TRUE(GameManager::isReturningFromShare);
  EXPECT_TRUE(info->hasSharedThisRun);
  EXPECT_FALSE(info->fade->activeSelf());
  ReturnToTheGame();
  // The return still raises the reward event once and clears the mark; only the coins are withheld
  // during the tutorial.
  EXPECT_EQ(rewardAt.size(), 1u);
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(GameManager::isReturningFromShare);
}

TEST_F(PostMatchScreen, OnlyTheFirstShareMarksTheReturnAndTheBadgeHidesAFifthOfASecondAfterTheReward) {
  ToResults();
  const int before = Coins();
  info->Share();
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(GameManager::isReturningFromShare);
  // Cleared by hand so that the second share's effect can be seen: had it marked the return again,
  // the flag would be true at the check below.
  GameManager::isReturningFromShare = false;
  info->Share();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(sharing.titles.size(), 2u);
  EXPECT_FALSE(GameManager::isReturningFromShare) << "the second share earns nothing more";
  GameManager::isReturningFromShare = true;  // the first share's mark
  ReturnToTheGame();
  ASSERT_EQ(rewardAt.size(), 1u);
  EXPECT_EQ(Coins(), before + 100);
  // The badge is still up just after the coins are paid; its hiding comes later and is timed from
  // the reward event.
  EXPECT_TRUE(info->shareButtonReward->activeSelf());
  ASSERT_TRUE(RunUntil([this] { return !info->shareButtonReward->activeSelf(); }, 1.0));
  // The test sees the change only at frame ends, so one and a half frames, 25 ms, are allowed
  // either way: 0.175 to 0.225 s.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - rewardAt[0], 0.2, 1.5 / 60);
}

TEST_F(PostMatchScreen, AFailedShareIsLoggedHidesTheShadeAndKeepsTheRewardForTheNextTry) {
  ToResults();
  sharing.failWith = "no share sheet";
  engine::LogCapture log;
  info->Share();
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no share sheet"));
  EXPECT_FALSE(info->fade->activeSelf());
  // A failed share must leave this unset. Only the first successful share of a run marks the
  // return, so a set flag would cost the player the reward on the retry below.
  EXPECT_FALSE(info->hasSharedThisRun);
  EXPECT_FALSE(GameManager::isReturningFromShare);
  sharing.failWith.clear();
  info->Share();
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(GameManager::isReturningFromShare);
}

TEST_F(PostMatchScreen, ACompletedChallengeQueuesItsBannerAFifthOfASecondLaterInsteadOfTheRateCheck) {
  banners.progress = 1.0f;
  ToResults();
  // Taken once ToResults is back, some frames after the screen appeared, so the measured delay can
  // fall short of 0.2 s. The wide tolerance of 0.25 s allows for that.
  const double shownAt = engine::Time::realtimeSinceStartup();
  EXPECT_EQ(rateChecks, 0);
  EXPECT_TRUE(banners.queuedAt.empty());
  ASSERT_TRUE(RunUntil([this] { return !banners.queuedAt.empty(); }, 1.0));
  EXPECT_NEAR(banners.queuedAt[0] - shownAt, 0.2, 0.25);
  // Checked again after the banner, since the rate check must be replaced by it and not merely put
  // off.
  EXPECT_EQ(rateChecks, 0);
}

TEST_F(PostMatchScreen, TheVideoIsOfferedOncePerShowingAndTheShareTextGroupsTheScoresDigits) {
  // The text is built by a static function, so it can be checked before any run is played.
  EXPECT_NE(PostMatchInformationUpdater::ShareDescription(12345).find("12,345"), std::string::npos)
      << PostMatchInformationUpdater::ShareDescription(12345);
  ToResults();
  test_support::TapUi("NotchPosition/PostMatch/WatchAd_Button");
  // Called directly while the first video is still open. The button is withdrawn when the ad
  // closes, not when it is pressed, so this request is recorded too and the list holds two
  // entries.
  info->WatchAdForCoins();
  EXPECT_EQ(videos, (std::vector<bool>{true, true})) << "the results' rewarded video";
  ASSERT_TRUE(ads.closed);
  // Plays the ad's end, which hides the button and drops the subscription.
  ads.closed();
  EXPECT_FALSE(info->watchAdButton->activeSelf());
  EXPECT_FALSE(ads.closed) << "unsubscribed once closed";
  // The next showing offers it again.
  S::GotToScreen(S::zombieCollection.get(), false);
  // Leaving for the collection and coming back makes a second showing without another run.
  S::GotToScreen(S::postMatch.get(), false);
  info->PlayStinger();
  EXPECT_TRUE(info->watchAdButton->activeSelf());
}

}  // namespace
}  // namespace shamble

// The challenges on a small crafted catalogue: the save keys, the tutorial gate on drawing, progress
// for the active challenge only and its notice once, the tiers up to 5, the single-run reset, the
// reward flow paid once on its own roll-out, and the catalogue's refusals.
#include "progression/challenges/achievement_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/localization/language_data.h"
#include "foundation/save/save_manager.h"
#include "progression/default_ports.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using Json = nlohmann::ordered_json;

// Recording double for the screens port. It keeps the roll-out's callback instead of running it,
// so a test decides when the presentation ends and can check what happens before that.
struct Screens : DefaultProgressionScreensPort {
  bool passed = true;
  std::vector<int> rollouts;
  std::function<void(bool)> pending;
  int refreshes = 0;
  // Passes just the challenge step, so a query for another step gets false even while `passed` is
  // true.
  bool PassedTutorial(const std::string& step) override {
    return passed && step == AchievementManager::kTutorialChallenge;
  }
  void ShowAchievementEarned(int amount, std::function<void(bool)> done) override {
    rollouts.push_back(amount);
    // There is one slot: a second roll-out before the first ends would replace its callback, but
    // `rollouts` would still show both amounts.
    pending = std::move(done);
  }
  void RefreshChallengesInfo() override { ++refreshes; }
  // The running roll-out reaches its end.
  void EndRollout(bool finished = true) {
    // The callback is taken out and the slot cleared before the call, so a roll-out started from
    // inside the callback is kept and ending twice runs it once. The explicit null is needed
    // because a moved-from std::function has an unspecified value.
    auto done = std::move(pending);
    pending = nullptr;
    if (done) done(finished);
  }
};

// Recording double for the services port. An event and its parameters become one line, such as
// "ChallengeCompleted Name=... ID=...", so a test can compare it whole.
struct Services : DefaultProgressionServicesPort {
  std::vector<std::string> events;
  int completed = 0;
  void TrackEvent(const std::string& event, const Params& params) override {
    std::string line = event;
    for (const auto& [k, v] : params) line += " " + k + "=" + v;
    events.push_back(line);
  }
  void IncrementAchievementProgress(const char* kind, int amount) override {
    // Wrapping `kind` in a std::string compares the text; two char pointers would compare
    // addresses.
    if (std::string(kind) == "ChallengesCompleted") completed += amount;
  }
};

// Builds one catalogue record. `targets` holds one target per tier from tier 0, and `rewards`
// becomes a list of COINS amounts. Passing an empty list for either gives a record the catalogue
// refuses.
Json Record(const std::string& id, std::vector<int> targets, std::vector<int> rewards = {100}) {
  Json r = {{"name", id + " name"},
            {"displayTextID", "T_" + id},
            {"challengeID", id},
            {"achievementValues", targets},
            {"rewardsList", Json::array()}};
  for (int amount : rewards) r["rewardsList"].push_back({{"rewardType", "COINS"}, {"rewardAmount", amount}});
  return r;
}

// Fixture that prepares the language and the catalogue but does not start the manager. A test
// calls Launch itself, after any change to the catalogue or to `screens.passed`, because start-up
// reads both.
class ChallengesTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // [1] is the place of the number. "COLLECT [1] MORE COINS" also carries the " MORE" that the
    // text drops in some cases.
    LanguageData::CurrentLanguage = std::make_shared<const Json>(
        Json::parse(R"({"T_COLLECT_COINS": "COLLECT [1] MORE COINS", "T_CONGA_LINE": "A LINE OF [1]"})"));
    // Six targets cover tiers 0 to 5; the single target of PICKUP_SHIELDS serves every tier.
    Catalogue({Record("COLLECT_COINS", {500, 500, 500, 500, 500, 500}, {100, 200}),
               Record("CONGA_LINE", {5, 6, 7, 8, 9, 10}), Record("PICKUP_SHIELDS", {2})});
  }
  void TearDown() override {
    // The language is static and would outlive the fixture, so it is released here, and the cached
    // catalogue is dropped so that the next test starts with its own.
    LanguageData::CurrentLanguage.reset();
    engine::Resources::ClearCache();
    EngineTest::TearDown();
  }
  void Catalogue(std::vector<Json> records) {
    // The JSON is kept in a member so that Relaunch can put the same catalogue back after the
    // engine's reset.
    catalogue = {{"achievementData", records}};
    PutCatalogue();
  }
  void PutCatalogue() {
    engine::Resources::Put<AchievementList>("AchievementList",
                                            AchievementList::FromJson(catalogue, "AchievementList"));
  }
  // A start of the application: the manager made before the save loads.
  void Launch() {
    manager = AchievementManager::Instance();
    save = SaveManager::Instance();
    // A failed ASSERT returns from Launch alone; the calling test goes on.
    ASSERT_TRUE(save->dataLoadedFlag());
  }
  // The application ends (its save written) and starts again.
  void Relaunch() {
    // The save must be written before the reset, since the new start reads its values from the
    // file. Launch then refreshes `manager` and `save`; a challenge obtained from Active() earlier
    // has to be fetched again.
    ASSERT_TRUE(save->SaveNow());
    engine::Engine::Reset();
    PutCatalogue();  // the engine's reset forgets the records
    Launch();
  }
  // Picks the challenge directly, so a test does not depend on which one is drawn.
  void ForceActive(Challenges id) { manager->DebugForceActive(id); }
  AchievementData* Active() const { return manager->CurrentChallenge(); }
  // The default of -1 tells a missing key from a balance of 0.
  int Coins() const { return save->GetIntSaveData("Coins", -1); }

  engine::test_support::TempDataDir data{"shamble-challenges"};
  Screens screens;
  Services services;
  // Declared after the two doubles it points to, so it is destroyed before them. Keep this order.
  ScopedProgressionPorts ports{{.screens = &screens, .services = &services}};
  AchievementManager* manager = nullptr;
  SaveManager* save = nullptr;
  Json catalogue;
};

TEST_F(ChallengesTest, AFreshSaveHasEveryKeyOfEveryTierAndNoDrawBeforeTheChallengeTutorial) {
  // Must be set before Launch, because the draw happens at start-up.
  screens.passed = false;
  Launch();
  for (const char* id : {"COLLECT_COINS", "CONGA_LINE", "PICKUP_SHIELDS"})
    for (int t = 0; t < 6; ++t) {
      const std::string tier = std::to_string(t);
      // The defaults passed here and below, true and -1, are the opposite of what a fresh save
      // holds, so a missing key fails the check.
      EXPECT_EQ(save->GetBoolSaveData(std::string("ACHIEVEMENT_") + id + tier, true), false) << id << t;
      EXPECT_EQ(save->GetIntSaveData(std::string("ACHV_STAT_") + id + "_VALUE" + tier, -1), 0) << id << t;
    }
  EXPECT_EQ(save->GetIntSaveData("CurrentAchievementTier", -1), 0);
  EXPECT_EQ(save->GetStringSaveData("CurrentActiveChallengeID", "?"), "");
  EXPECT_EQ(Active(), nullptr);
  // The pool is filled even though nothing has been drawn from it.
  EXPECT_EQ(manager->Pool().size(), 3u);
  // Nothing counts, and the refresh goes on to the popup chain.
  manager->IncrementValue("COLLECT_COINS", 600);
  // 600 would pass the tier 0 target of 500, but with no active challenge the stored value stays
  // 0.
  EXPECT_EQ(save->GetIntSaveData("ACHV_STAT_COLLECT_COINS_VALUE0", -1), 0);
  int chain = 0;
  EventManager::StartListening("CheckForDailyLogin", EventListener::Named(this, "chain", [&] { ++chain; }));
  manager->RefreshInformation();
  EXPECT_EQ(chain, 1);
  EXPECT_TRUE(screens.rollouts.empty());

  // The tutorial's own challenge, then the first start-up after the step draws (it keeps that one).
  manager->SetTutorialChallenge();
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->challengeID, Challenges::PICKUP_SHIELDS);
  EXPECT_EQ(save->GetStringSaveData("CurrentActiveChallengeID", ""), "PICKUP_SHIELDS");
  // With the saved identifier cleared, the relaunch has no challenge to restore and must draw one.
  // The result may be any of the three, so the last check compares the save with Active() instead
  // of a fixed name.
  save->SetStringSaveData("CurrentActiveChallengeID", "");
  screens.passed = true;
  Relaunch();
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(save->GetStringSaveData("CurrentActiveChallengeID", ""), Active()->IdName());
}

TEST_F(ChallengesTest, ProgressCountsForTheActiveChallengeOnlyAndItsNoticeComesOnce) {
  Launch();
  ForceActive(Challenges::CONGA_LINE);
  int notices = 0;
  // The event is static and the lambda refers to a local counter, so the listener is removed at
  // the end by the same owner, `this`.
  AchievementManager::onAchieved.Add([&] { ++notices; }, this);
  manager->SetValue("COLLECT_COINS", 99);
  // An increment of 3 would reach this challenge's target of 2 if it were active.
  manager->IncrementValue(Challenges::PICKUP_SHIELDS, 3);
  EXPECT_EQ(save->GetIntSaveData("ACHV_STAT_COLLECT_COINS_VALUE0", -1), 0);
  // A set report follows the line and may fall back until the target is reached.
  manager->SetValue("CONGA_LINE", 4);
  manager->SetValue("CONGA_LINE", 2);
  EXPECT_EQ(save->GetIntSaveData("ACHV_STAT_CONGA_LINE_VALUE0", -1), 2);
  EXPECT_EQ(notices, 0);
  // 5 is the tier 0 target and freezes the value: the later 3 doesn't lower it, the 9 doesn't
  // raise it, and no second notice follows.
  manager->SetValue("CONGA_LINE", 5);
  manager->SetValue("CONGA_LINE", 3);
  manager->SetValue("CONGA_LINE", 9);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(save->GetIntSaveData("ACHV_STAT_CONGA_LINE_VALUE0", -1), 5)
      << "once achieved, reports change nothing";
  EXPECT_FLOAT_EQ(AchievementManager::GetCurrentAchievementPercent(), 1.0f);
  EXPECT_TRUE(screens.rollouts.empty()) << "nothing is paid in the run";
  AchievementManager::onAchieved.RemoveAll(this);
}

TEST_F(ChallengesTest, ProgressReportsAllocateNothing) {
  Launch();
  ForceActive(Challenges::COLLECT_COINS);
  // One report runs before the counter starts, so that work done on first use is not counted.
  manager->IncrementValue("COLLECT_COINS", 1);
  engine::test_support::CountAllocations count;
  // With the report above, progress ends at 101 of 500, so the loop stays on the ordinary path and
  // never reaches the notice. The other two identifiers cover reports for challenges that are not
  // active.
  for (int i = 0; i < 100; ++i) {
    manager->IncrementValue("COLLECT_COINS", 1);
    manager->IncrementValue("INFECT_HUMANS", 1);
    manager->SetValue("CONGA_LINE", i);
    (void)manager->IsActiveChallenge("COLLECT_COINS");
  }
  EXPECT_EQ(count.count(), 0);
}

TEST_F(ChallengesTest, TheTextCountsWhatIsLeftAndTheRewardFollowsTheTierTable) {
  Launch();
  ForceActive(Challenges::COLLECT_COINS);
  AchievementData& coins = *Active();
  // At no progress the full target is shown and " MORE" is left out. At 180 the text counts 500 -
  // 180 = 320 more, and at 600, past the target, it shows the full 500 again.
  EXPECT_EQ(AchievementManager::GetCurrentAchievementText(), "COLLECT 500 COINS");
  coins.currentProgress = 180;
  EXPECT_EQ(AchievementManager::GetCurrentAchievementText(), "COLLECT 320 MORE COINS");
  coins.currentProgress = 600;
  EXPECT_EQ(AchievementManager::GetCurrentAchievementText(), "COLLECT 500 COINS");

  AchievementData one;
  one.rewardsList = {{AchievementRewards::COINS, 100}};
  const struct {
    // The single reward of 100 serves later tiers too: tiers 0 and 1 pay 100 and tier 3 pays 300.
    // A multiplier of 2 adds one more 100 to tier 3, giving 400; it does not double the amount.
    int tier, multiplier, reward;
  } cases[] = {{0, 1, 100}, {1, 1, 100}, {3, 1, 300}, {3, 2, 400}};
  for (const auto& c : cases) {
    one.SetCurrentTier(c.tier);
    one.rewardMultiplier = c.multiplier;
    EXPECT_EQ(one.GetRewardAmount(), c.reward) << "tier " << c.tier << " x" << c.multiplier;
  }
  // A target of 0 or below is complete, and nothing divides by it.
  AchievementData none;
  none.achievementValues = {0};
  EXPECT_FLOAT_EQ(none.GetAchievementPercent(), 1.0f);
  EXPECT_TRUE(none.CheckIfAchieved(0));
  none.achievementValues = {-5};
  EXPECT_FLOAT_EQ(none.GetAchievementPercent(), 1.0f);
}

TEST_F(ChallengesTest, TwoQuickRefreshesPayOnceOnTheRewardsOwnRollOut) {
  Launch();
  ForceActive(Challenges::COLLECT_COINS);
  manager->IncrementValue("COLLECT_COINS", 500);
  const int before = Coins();
  int ratings = 0;
  EventManager::StartListening("CheckRatingsPossibility",
                               EventListener::Named(this, "rate", [&] { ++ratings; }));
  // The first refresh starts the roll-out and leaves the reward pending; the second must not start
  // another, so one amount of 100 is recorded, the first entry of the reward list.
  manager->RefreshInformation();
  manager->RefreshInformation();
  ASSERT_EQ(screens.rollouts, std::vector<int>{100});
  // Another presentation's end pays nothing.
  EventManager::TriggerEvent("OnPresentationDone");
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(manager->rewardPending());
  screens.EndRollout();
  // Payment, the earned flag, the tracked event and the ratings check all wait for this callback.
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_TRUE(save->GetBoolSaveData("ACHIEVEMENT_COLLECT_COINS0", false));
  EXPECT_EQ(services.completed, 1);
  EXPECT_EQ(services.events,
            std::vector<std::string>{"ChallengeCompleted Name=COLLECT_COINS name ID=COLLECT_COINS"});
  EXPECT_EQ(screens.refreshes, 1);
  EXPECT_EQ(ratings, 1);
  ASSERT_NE(Active(), nullptr);
  // The earned challenge has left the pool, so the new draw comes from the other two.
  EXPECT_NE(Active()->challengeID, Challenges::COLLECT_COINS);
  // A late second end of the same roll-out pays nothing more.
  screens.EndRollout();
  // The newly drawn challenge has no progress, so this refresh finds nothing to pay and the
  // roll-out count stays at 1.
  manager->RefreshInformation();
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_EQ(screens.rollouts.size(), 1u);
}

TEST_F(ChallengesTest, EarningTheLastChallengeOfATierMovesUpAndTierFiveIsNeverLeft) {
  Catalogue({Record("COLLECT_COINS", {1}), Record("CONGA_LINE", {1}), [] {
               Json r = Record("PICKUP_SHIELDS", {1});
               r["enabled"] = false;
               return r;
             }()});
  Launch();
  // The first launch serves to get a save to edit. After the relaunch in tier 2, COLLECT_COINS is
  // earned and PICKUP_SHIELDS is disabled, which leaves CONGA_LINE as the one possible draw.
  save->SetSaveData("CurrentAchievementTier", 2);
  save->SetBoolSaveData("ACHIEVEMENT_COLLECT_COINS2", true);
  Relaunch();
  EXPECT_TRUE(save->GetBoolSaveData("ACHIEVEMENT_PICKUP_SHIELDS2", false)) << "disabled counts as earned";
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->challengeID, Challenges::CONGA_LINE);
  manager->SetValue("CONGA_LINE", 1);
  manager->RefreshInformation();
  screens.EndRollout();
  EXPECT_EQ(save->GetIntSaveData("CurrentAchievementTier", -1), 3);
  // Earned flags are stored per tier, so COLLECT_COINS, earned in tier 2, is available again in
  // tier 3.
  EXPECT_EQ(manager->Pool().size(), 2u) << "both enabled challenges again";
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->CurrentTier(), 3);

  // Sets up the last open challenge of tier 5: CONGA_LINE is earned, and COLLECT_COINS is restored
  // through its saved identifier. Earning it leaves nothing to draw, so the tier stays 5, Active()
  // is null, and the text and reward are empty and 0, also after another start.
  save->SetSaveData("CurrentAchievementTier", 5);
  save->SetBoolSaveData("ACHIEVEMENT_CONGA_LINE5", true);
  save->SetStringSaveData("CurrentActiveChallengeID", "COLLECT_COINS");
  Relaunch();
  ASSERT_NE(Active(), nullptr);
  manager->IncrementValue("COLLECT_COINS", 1);
  manager->RefreshInformation();
  screens.EndRollout();
  EXPECT_EQ(save->GetIntSaveData("CurrentAchievementTier", -1), 5);
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(AchievementManager::GetCurrentAchievementText(), "");
  EXPECT_EQ(AchievementManager::GetCurrentAchievementRewardAmount(), 0);
  Relaunch();
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(save->GetIntSaveData("CurrentAchievementTier", -1), 5);
}

TEST_F(ChallengesTest, ASingleRunChallengeGoesBackToZeroUnlessItReachedItsTarget) {
  Json run = Record("CONGA_LINE", {50});
  run["hasRunLimit"] = true;
  Catalogue({run, Record("COLLECT_COINS", {10})});
  Launch();
  ForceActive(Challenges::CONGA_LINE);
  manager->SetValue("CONGA_LINE", 30);
  // 30 of 50 is short of the target, so restarting the game sets it back to 0.
  GameBroadcasts::onRestartGame.Invoke();
  EXPECT_EQ(save->GetIntSaveData("ACHV_STAT_CONGA_LINE_VALUE0", -1), 0);
  manager->SetValue("CONGA_LINE", 30);
  Relaunch();
  EXPECT_EQ(save->GetIntSaveData("ACHV_STAT_CONGA_LINE_VALUE0", -1), 0) << "and at the next start-up";
  // At the target the value survives both the game's restart and a new start-up, so the reward can
  // still be collected.
  manager->SetValue("CONGA_LINE", 50);
  GameBroadcasts::onRestartGame.Invoke();
  Relaunch();
  EXPECT_EQ(save->GetIntSaveData("ACHV_STAT_CONGA_LINE_VALUE0", -1), 50);
  EXPECT_FLOAT_EQ(AchievementManager::GetCurrentAchievementPercent(), 1.0f);
}

TEST_F(ChallengesTest, ACompletedTimesCounterChallengeKeepsItsCompletionAcrossARestartAndIsPaid) {
  Json times = Record("PICKUP_SHIELDS", {3});
  times["hasTimesCounter"] = true;
  Catalogue({times, Record("COLLECT_COINS", {10})});
  Launch();
  ForceActive(Challenges::PICKUP_SHIELDS);
  // 2 of 3 is lost at the next start-up, whereas the full 3 reported after it is kept, and the
  // refresh then pays the usual 100.
  manager->IncrementValue("PICKUP_SHIELDS", 2);
  Relaunch();
  EXPECT_EQ(Active()->currentProgress, 0) << "short of its target it starts again";
  manager->IncrementValue("PICKUP_SHIELDS", 3);
  Relaunch();
  ASSERT_EQ(Active()->challengeID, Challenges::PICKUP_SHIELDS);
  EXPECT_FLOAT_EQ(AchievementManager::GetCurrentAchievementPercent(), 1.0f);
  const int before = Coins();
  manager->RefreshInformation();
  screens.EndRollout();
  EXPECT_EQ(Coins(), before + 100);
}

TEST_F(ChallengesTest, TheCatalogueLeavesOutBadRecordsAndASavedTierOutOfRangeIsClamped) {
  // Capture begins before the catalogue is built, so the refusals are recorded.
  engine::LogCapture log;
  Json negative = Record("CONGA_LINE", {5}, {-10});
  Json noReward = Record("INFECT_HUMANS", {5}, {});
  Catalogue({Record("COLLECT_COINS", {10, 20}), Record("NO_SUCH_THING", {5}), Record("COLLECT_COINS", {7}),
             negative, noReward, Record("PICKUP_SHIELDS", {})});
  Launch();
  ASSERT_EQ(manager->Catalogue().size(), 1u);
  // Five of the six records are refused: an unknown identifier, a repeated one, a negative reward,
  // no reward and no targets. Of the two COLLECT_COINS records the first is kept, as its target of
  // 20 shows.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
  EXPECT_TRUE(log.Contains("\"NO_SUCH_THING\") has an unknown challenge identifier"));
  EXPECT_TRUE(log.Contains("already in the catalogue"));
  const AchievementData& coins = manager->Catalogue()[0];
  EXPECT_EQ(coins.Target(1), 20);
  EXPECT_EQ(coins.Target(5), 20) << "the last target serves the tiers after it";

  save->SetSaveData("CurrentAchievementTier", 9);
  Relaunch();
  // The saved 9 is brought down to 5, the highest tier, and the log names the value found.
  EXPECT_EQ(manager->currentTierPlayed(), 5);
  EXPECT_TRUE(log.Contains("the saved tier 9 is outside 0-5"));
}

}  // namespace
}  // namespace shamble

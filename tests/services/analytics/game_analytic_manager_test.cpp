// The run analytics as analytics.jsonl receives them: the run summary with its deaths and records,
// the humans spawned in events of ten pairs every fifth run before the power-ups, and the focus-loss
// send outside the HUD; and the manager's pair and dictionary forms.
#include "services/analytics/game_analytic_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics_service.h"
#include "foundation/save/save_manager.h"
#include "services/analytics/analytics_manager.h"
#include "tests/support/file_bytes.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using Json = nlohmann::ordered_json;

// Reads the events back from analytics.jsonl in a temporary data folder. The file only grows
// during a test, so event positions count from the test's start: a finished run adds PostMatch and
// PostMatchPowerUps, with HumansSpawned events between them when they are due.
class RunAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::test_support::OfflineHttp::Install();
    engine::Engine::Reset();
    engine::AnalyticsService::Reset();
    manager = GameAnalyticManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  // Runs before the members are destroyed, so the data folder still exists while the engine and
  // the service are reset.
  void TearDown() override {
    engine::Engine::Reset();
    engine::AnalyticsService::Reset();
  }
  // Every event written so far, in order.
  std::vector<Json> Events() const {
    // The whole file is read again on each call. A line that is not valid JSON makes parse throw,
    // which fails the test, and ordered_json keeps the keys in file order so that dumps can be
    // compared as text.
    std::vector<Json> out;
    std::istringstream in(engine::test_support::ReadBytes(dir.string() + "/analytics.jsonl"));
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Json& e : Events()) out.push_back(e["event"].get<std::string>());
    return out;
  }
  // One finished run: reset, a few reports, the decline.
  void FinishedRun() {
    manager->ResetStats();
    manager->SendStats();
  }

  engine::test_support::TempDataDir dir{"shamble-run-analytics"};
  GameAnalyticManager* manager = nullptr;
};

TEST_F(RunAnalyticsTest, ARunContinuedTwiceSendsThreeDeathsItsRecordsAndItsPowerUps) {
  manager->SetHeadZombie(Characters::Grandma);
  // The head zombie is set before ResetStats and still appears in the summary, so the reset does
  // not clear it.
  manager->ResetStats();
  // Of the lengths 4, 9 and 3, the longest (9) and the last (3) are reported separately, the last
  // as LineLengthAtDeath.
  manager->SetLineLength(4);
  manager->SetLineLength(9);
  manager->SetLineLength(3);
  manager->UpdateActs(2);
  manager->IncrementLimboBar();
  manager->IncrementLimboChair();
  manager->IncrementLimboVolley();
  for (const char* cause : {"Wall", "Enemy", "ZombieBullet"}) manager->SetDeathType(cause);
  // These two records together give ScoresBroke 5; the later run with none gives 0.
  manager->BeatHighScore();
  manager->BeatLongestLine();
  manager->SetScore(1234);
  manager->SetCoins(17);
  manager->SpawnPowerup(PickupType::Magnet);
  manager->SpawnPowerup(PickupType::Magnet);
  manager->GrabbedPowerup(PickupType::Magnet);
  manager->UsedBoost("Brain");
  manager->SendStats();

  const std::vector<Json> events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].dump(),
            R"({"event":"PostMatch","parameters":{"HeadZombie":"Grandma","Score":1234,"CoinsCollected":17,)"
            R"("LongestLine":9,"Act":2,"Limbos":3,"Death1":"Wall","Death2":"Enemy","Death3":"ZombieBullet",)"
            R"("LineLengthAtDeath":3,"ScoresBroke":5}})");
  EXPECT_EQ(
      events[1].dump(),
      R"({"event":"PostMatchPowerUps","parameters":{"GrabbedMagnet":1,"SpawnedMagnet":2,"BoostBrain":1}})");

  // The next run starts afresh, and an empty one still sends its power-ups.
  FinishedRun();
  const std::vector<Json> more = Events();
  ASSERT_EQ(more.size(), 4u);
  EXPECT_FALSE(more[2]["parameters"].contains("Death1"));
  EXPECT_EQ(more[2]["parameters"]["ScoresBroke"], 0);
  EXPECT_EQ(more[3].dump(), R"({"event":"PostMatchPowerUps","parameters":{}})");
}

TEST_F(RunAnalyticsTest, TheZombieOfTheCycleIsMarkedOnlyWithTrustedTime) {
  // The saved zombie of the cycle and the head zombie match, yet without trusted time the summary
  // keeps the plain name Cop.
  SaveManager::Instance()->SetSaveData("ZombieCycle_CurrentZombie", static_cast<int>(Characters::Cop));
  manager->SetHeadZombie(Characters::Cop);  // no server time in the tests
  FinishedRun();
  EXPECT_EQ(Events()[0]["parameters"]["HeadZombie"], "Cop");
}

TEST_F(RunAnalyticsTest, TwentyThreeKindsGoAsTenTenAndThreePairsOnTheFifthRunBeforeThePowerUps) {
  manager->ResetStats();
  // Kind k is spawned k + 1 times, from once for kind 0 to 23 times for kind 22, so each count
  // tells its kind apart.
  for (int k = 0; k < 23; ++k)
    for (int n = 0; n <= k; ++n) manager->SpawnHuman(static_cast<Characters>(k));
  manager->SendStats();
  // FinishedRun calls ResetStats, so the human counts have to outlive the reset to be sent on the
  // fifth run.
  for (int run = 2; run <= 5; ++run) FinishedRun();
  const std::vector<std::string> names = Names();
  // Four runs with two events each make 8, and the fifth adds 2 + 3 = 5, giving 13. The fifth
  // run's events therefore start at index 8.
  ASSERT_EQ(names.size(), 13u);
  const std::vector<std::string> fifth(names.begin() + 8, names.end());
  EXPECT_EQ(fifth, (std::vector<std::string>{"PostMatch", "HumansSpawned", "HumansSpawned", "HumansSpawned",
                                             "PostMatchPowerUps"}));
  const std::vector<Json> events = Events();
  EXPECT_EQ(events[9]["parameters"].size(), 10u);
  EXPECT_EQ(events[10]["parameters"].size(), 10u);
  EXPECT_EQ(events[11]["parameters"].size(), 3u);
  // In the order first counted, by member name, with their counts.
  EXPECT_EQ(events[9]["parameters"].begin().key(), CharacterName(static_cast<Characters>(0)));
  EXPECT_EQ(events[11]["parameters"][CharacterName(static_cast<Characters>(22))], 23);
  // Sent and cleared: five more runs without spawns send none.
  for (int run = 0; run < 5; ++run) FinishedRun();
  // The five runs add two events each: 13 + 5 * 2 = 23, which leaves no room for a HumansSpawned.
  EXPECT_EQ(Names().size(), 23u);
}

TEST_F(RunAnalyticsTest, ExactlyTenKindsGiveOneEvent) {
  manager->ResetStats();
  for (int k = 0; k < 10; ++k) manager->SpawnHuman(static_cast<Characters>(k));
  // ResetStats is not called between the sends, so it is SendStats that counts the runs. Ten pairs
  // fill one event exactly, and no empty second one may follow.
  for (int run = 1; run <= 5; ++run) manager->SendStats();
  int humans = 0;
  for (const std::string& n : Names()) humans += n == "HumansSpawned";
  EXPECT_EQ(humans, 1);
}

TEST_F(RunAnalyticsTest, FocusLostOnAMenuAfterFinishedRunsSendsTheCountsAndInTheHudNothing) {
  test_support::ScopedFoundationDoubles doubles;
  bool inHud = true;
  // The lambda reads inHud by reference, so changing the local moves the game in and out of the
  // HUD.
  doubles.screens.fn.IsInHUD = [&] { return inHud; };
  manager->ResetStats();
  manager->SpawnHuman(Characters::Civilian);
  manager->OnApplicationFocus(false);
  EXPECT_TRUE(Names().empty()) << "no finished run yet";
  manager->SendStats();
  manager->SpawnHuman(Characters::Cop);
  manager->ResetStats();
  manager->SendStats();
  manager->OnApplicationFocus(false);
  EXPECT_EQ(Names().size(), 4u) << "in the HUD nothing is sent";
  inHud = false;
  manager->OnApplicationFocus(true);
  EXPECT_EQ(Names().size(), 4u) << "gaining focus sends nothing";
  manager->OnApplicationFocus(false);
  ASSERT_EQ(Names().size(), 5u);
  // Civilian was counted before the first send and Cop before the second reset, and both counts
  // survive until this send.
  EXPECT_EQ(Events()[4].dump(), R"({"event":"HumansSpawned","parameters":{"Civilian":1,"Cop":1}})");
  // The count starts again: the next send comes five runs later.
  for (int run = 0; run < 4; ++run) FinishedRun();
  EXPECT_EQ(Names().size(), 13u);
  manager->SpawnHuman(Characters::Cop);
  FinishedRun();
  // The fifth run since the focus send writes PostMatch at 13, HumansSpawned at 14 and the
  // power-ups at 15. Had the run count not restarted, this would be run 7 and index 14 would hold
  // PostMatchPowerUps.
  EXPECT_EQ(Names()[14], "HumansSpawned");
}

TEST(AnalyticsManagerTest, PairsInArgumentOrderTheCallersDictionaryAndAMilestone) {
  engine::test_support::TempDataDir dir{"shamble-analytics-manager"};
  engine::AnalyticsService::Reset();
  // Values keep their JSON types: the bool is written as true and the 50 as a number, in the order
  // passed.
  AnalyticsManager::TrackEvent("Giveaway", "Watched", true, "Reward", "Coins", "Amount", 50);
  AnalyticsDictionary data{{"Product", "com.shamble.coins.small"}};
  AnalyticsManager::TrackEvent("Purchased", data);
  data.clear();  // the caller may refill it once the call is back
  // A milestone is written with its name alone, without a parameters key.
  AnalyticsManager::RegisterMilestone("CollectedDailyReward");
  AnalyticsManager::TrackEvent("Five", "A", 1, "B", 2, "C", 3, "D", 4, "E", 5);
  EXPECT_EQ(engine::test_support::ReadBytes(dir.string() + "/analytics.jsonl"),
            "{\"event\":\"Giveaway\",\"parameters\":{\"Watched\":true,\"Reward\":\"Coins\",\"Amount\":50}}\n"
            "{\"event\":\"Purchased\",\"parameters\":{\"Product\":\"com.shamble.coins.small\"}}\n"
            "{\"event\":\"CollectedDailyReward\"}\n"
            "{\"event\":\"Five\",\"parameters\":{\"A\":1,\"B\":2,\"C\":3,\"D\":4,\"E\":5}}\n");
  engine::AnalyticsService::Reset();
}

}  // namespace
}  // namespace shamble

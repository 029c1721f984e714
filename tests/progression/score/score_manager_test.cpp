/*
 * Drives a ScoreManager through runs of walking, bites, castles, limbos and coins, and checks the
 * score, the coins and what game over stores. Calls to the HUD, screens, social port, challenges
 * and statistics land in recording doubles, while the save is a real one in a temporary folder. A
 * run is ResetScore, scoring calls, then GameOver; calling on after GameOver without a reset is a
 * continued run. Figures such as the score, the balance and the doubler are static, so the fixture
 * clears them around each test, and a changed save has to be reloaded before they follow it.
 */
#include "progression/score/score_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/http.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "line/default_ports.h"
#include "progression/default_ports.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// Each list keeps every value in call order, so a test can check how often the HUD was told as
// well as what. Score pops and limbo pops are kept apart.
struct RecordingHud : DefaultScoreHudPort {
  std::vector<int> coins, scores, pops, limbos;
  int hypes = 0;
  void UpdateCoin(int c) override { coins.push_back(c); }
  void UpdateScore(int s) override { scores.push_back(s); }
  void AddScore(int p) override { pops.push_back(p); }
  void TriggerHighScoreHype() override { ++hypes; }
  void Limbo(int p) override { limbos.push_back(p); }
};

// The challenges' and the statistics' calls in one list, and whether the head is the zombie of the cycle.
std::vector<std::string>* calls = nullptr;
// Writes through the global calls pointer, which SetUp aims at the fixture's list before a keeper
// is made. An entry reads as verb, name and value, such as "inc COLLECT_COINS_IN_RUN 1".
struct RecordingChallenges : DefaultChallengesPort {
  void SetChallengeValue(const char* c, int v) override {
    calls->push_back("set " + std::string(c) + " " + std::to_string(v));
  }
  void IncrementChallengeValue(const char* c, int v) override {
    calls->push_back("inc " + std::string(c) + " " + std::to_string(v));
  }
};
// Uses the same list and format as the challenges, so an entry does not tell which of the two
// ports it came through.
struct RecordingStats : DefaultStatsPort {
  void SetStatValue(const char* s, int v) override {
    calls->push_back("set " + std::string(s) + " " + std::to_string(v));
  }
  void IncrementIntStat(const char* s, int v) override {
    calls->push_back("inc " + std::string(s) + " " + std::to_string(v));
  }
};
// Gives one answer for whichever character is asked about.
struct ZombieCycle : DefaultZombieCyclePort {
  bool zombieOfTheCycle = false;
  bool IsCurrentZombieCharacter(Characters) override { return zombieOfTheCycle; }
};
struct RecordingProgress {
  std::vector<std::string> calls;
  RecordingChallenges challenges;
  RecordingStats stats;
  ZombieCycle cycle;
  // Looks for the whole entry, value included; neither order nor repeats matter.
  bool Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

struct RecordingScreens : DefaultProgressionScreensPort {
  std::vector<std::pair<int, int>> gameInfo;
  void UpdateGameInfo(int cur, int high) override { gameInfo.emplace_back(cur, high); }
};

struct RecordingSocial : DefaultSocialPort {
  std::vector<int> reported;
  void ReportScore(int s) override { reported.push_back(s); }
};

class ScoreManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    // Has to come before anything scores, because the recording doubles write through this pointer
    // unchecked.
    calls = &progress.calls;
    engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
      engine::HttpResponse r;
      r.error = true;
      return r;
    });
    // Score, coins and doubler are static and would otherwise carry over from the test before.
    ScoreManager::ResetStatics();
    save = SaveManager::Instance();
    engine::Engine::Frame(1.0 / 60);
    record.eatHuman = 10;
    record.pickPowerup = 25;
    record.smashSandcastle = 50;
    record.limboPoints = 20;
    record.sandcastleCoinChance = 100;
    record.sandcastleCoinWorth = 5;
    record.valid = true;
    score = engine::GameObject::Create("Score")->AddComponent<ScoreManager>();
    // The keeper reads this very record, so a test can change a worth or a chance in mid-run.
    score->scoreInfo = &record;
    score->limboClip = engine::AudioClip::Create("limbo", 0.5f);
    head = engine::GameObject::Create("Head")->AddComponent<Humanoid>();
  }
  void TearDown() override {
    engine::Engine::Reset();
    ScoreManager::ResetStatics();
    engine::Http::ResetTransport();
  }
  // The count of one-shot sounds only matters as a difference: a rise across a call means that the
  // call made a sound.
  int OneShots() { return AudioManager::Instance()->sfxSource()->oneShotCount(); }

  engine::test_support::TempDataDir dir{"shamble-score"};
  RecordingHud hud;
  RecordingProgress progress;
  RecordingScreens screens;
  RecordingSocial social;
  // The doubles are declared above the two scopes that hold their addresses, so they are destroyed
  // after them.
  ScopedProgressionPorts scoped{
      {.hud = &hud, .screens = &screens, .social = &social, .zombieCycle = &progress.cycle}};
  ScopedLinePorts lineScoped{{.challenges = &progress.challenges, .stats = &progress.stats}};
  SaveManager* save = nullptr;
  ScoreDataObject record;
  ScoreManager* score = nullptr;
  Humanoid* head = nullptr;
};

TEST_F(ScoreManagerTest, AFirstRunSetsTheBestWithoutACelebrationAndGameOverSavesIt) {
  score->ResetScore();
  EXPECT_EQ(hud.coins, std::vector<int>{0});
  EXPECT_EQ(hud.scores, std::vector<int>{0});
  score->IncreaseWalkScore(3, 2);
  score->AteHuman(head, 2);
  // Walking gives 3 times 2, and the bite gives its 10 points times 2.
  EXPECT_EQ(ScoreManager::GetCurScore(), 6 + 20);
  EXPECT_EQ(hud.pops, (std::vector<int>{6, 20}));
  EXPECT_TRUE(score->BrokeHighScore());
  // The best was beaten, but from 0, and a first best is not celebrated.
  EXPECT_EQ(hud.hypes, 0);
  EXPECT_TRUE(progress.Has("set STAT_POINTS_SCORED 26"));
  // This challenge gets the gain of a single call, 20 for the bite, while STAT_POINTS_SCORED above
  // is set to the running total of 26.
  EXPECT_TRUE(progress.Has("inc SCORE_SINGLE_RUN 20"));
  EXPECT_TRUE(progress.Has("set RAISE_PARTY_COUNTER 2"));
  EXPECT_EQ(save->GetIntSaveData("HighScore", -1), 0) << "the best is written at game over";
  score->GameOver();
  EXPECT_EQ(save->GetIntSaveData("HighScore", -1), 26);
  EXPECT_EQ(screens.gameInfo, (std::vector<std::pair<int, int>>{{26, 26}}));
  EXPECT_EQ(social.reported, std::vector<int>{26});
  EXPECT_TRUE(save->shouldSave());
}

TEST_F(ScoreManagerTest, TheCelebrationPlaysOnceARunWhilePassingTheOldBest) {
  // With an old best of 15, the first 10 points stay below it, 20 passes it and celebrates, and 30
  // is past it already. The best follows the score at once, before game over.
  save->SetSaveData("HighScore", 15);
  score->ResetScore();
  score->IncreaseWalkScore(10, 1);
  EXPECT_EQ(hud.hypes, 0);
  score->IncreaseWalkScore(10, 1);
  score->IncreaseWalkScore(10, 1);
  EXPECT_EQ(hud.hypes, 1);
  EXPECT_EQ(ScoreManager::GetHighScore(), 30);
}

TEST_F(ScoreManagerTest, ACoinCountsOneTwoOrFourByTheZombieOfTheCycleAndTheDoubler) {
  struct Case {
    bool cycle, doubler;
    int expected;
  } cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 2}, {true, true, 4}};
  for (const Case& c : cases) {
    save->SetBoolSaveData("CoinDoubler", c.doubler);
    // The doubler flag is cached, so writing the save is not enough. ResetScore below then clears
    // the coins of the previous case.
    ScoreManager::RefreshCoinDoubleInfo();
    progress.cycle.zombieOfTheCycle = c.cycle;
    score->ResetScore();
    // The two doublings multiply: 1 times 2 times 2 gives 4.
    EXPECT_EQ(score->PlayerGrabCoin(head), c.expected) << c.cycle << c.doubler;
    EXPECT_EQ(ScoreManager::CoinsThisRun(), c.expected);
  }
}

TEST_F(ScoreManagerTest, TheDoublerPurchaseEventIsHeard) {
  save->SetBoolSaveData("CoinDoubler", true);
  // The save has changed but the cached flag has not; the event is what makes the keeper read it
  // again.
  EXPECT_FALSE(ScoreManager::CoinDoublerEnabled());
  EventManager::TriggerEvent("CoinDoublerPurchased");
  EXPECT_TRUE(ScoreManager::CoinDoublerEnabled());
  // A reloaded scene's keeper comes before the old one goes: the new one still hears it.
  auto* next = engine::GameObject::Create("Score2")->AddComponent<ScoreManager>();
  engine::Object::Destroy(score->gameObject());
  engine::Engine::Frame(1.0 / 60);
  // Turning the flag off shows that someone still listens: with the old keeper gone, only the new
  // one can have read it. The old one's end must not clear Instance() either.
  save->SetBoolSaveData("CoinDoubler", false);
  EventManager::TriggerEvent("CoinDoublerPurchased");
  EXPECT_FALSE(ScoreManager::CoinDoublerEnabled());
  EXPECT_EQ(ScoreManager::Instance(), next);
}

TEST_F(ScoreManagerTest, TheHudShowsTheRunsCoinsOneGameSecondAfterAGrant) {
  score->ResetScore();
  // Drops the 0 that ResetScore showed, so what follows comes from the grants.
  hud.coins.clear();
  score->PlayerGrabCoin(head);
  engine::Engine::RunSeconds(0.5);
  score->PlayerGrabCoin(head);
  EXPECT_TRUE(hud.coins.empty());
  // Now at 1.1 seconds: the refresh of the first coin is due and shows 2, because it reads the
  // total when it fires. The second is due at 1.5 and waits through the pause.
  engine::Engine::RunSeconds(0.6);
  EXPECT_EQ(hud.coins, std::vector<int>{2}) << "the first refresh shows the coins at that moment";
  engine::Time::setTimeScale(0);
  engine::Engine::RunSeconds(2);
  EXPECT_EQ(hud.coins.size(), 1u) << "game time: nothing while paused";
  engine::Time::setTimeScale(1);
  engine::Engine::RunSeconds(1);
  // The second refresh shows 2 again: each grant keeps its own delay, and the two are not merged.
  EXPECT_EQ(hud.coins, (std::vector<int>{2, 2}));
  EXPECT_TRUE(progress.Has("inc COLLECT_COINS_IN_RUN 1"));
  EXPECT_TRUE(progress.Has("inc STAT_COLLECT_COINS_PER_WAVE 1"));
}

TEST_F(ScoreManagerTest, LifeguardChairLimbosSoundEverySecondTimeAndOtherKindsAlways) {
  score->ResetScore();
  const int before = OneShots();
  // Tells whether one limbo made a sound by comparing the count before and after it.
  auto played = [&](LimboType type) {
    const int n = OneShots();
    score->AddLimboScore(type, 1);
    return OneShots() > n;
  };
  EXPECT_TRUE(played(LimboType::LifeguardChair));
  EXPECT_FALSE(played(LimboType::LifeguardChair));
  EXPECT_TRUE(played(LimboType::LifeguardChair));
  EXPECT_TRUE(played(LimboType::VolleyballNet));
  // Plain alternation would leave this fourth chair silent, since the third one sounded. The net
  // in between starts the pattern over, so it sounds.
  EXPECT_TRUE(played(LimboType::LifeguardChair));
  EXPECT_TRUE(played(LimboType::VolleyballNet));
  EXPECT_TRUE(played(LimboType::LifeguardChair));
  EXPECT_GT(OneShots(), before);
  EXPECT_EQ(hud.limbos.size(), 7u);
  EXPECT_TRUE(hud.pops.empty()) << "limbo points go to the limbo pop-up, not the score pop";
  // Silent limbos score as well: all seven count, at 20 points each.
  EXPECT_EQ(ScoreManager::GetCurScore(), 7 * 20);
}

TEST_F(ScoreManagerTest, ACastleOfChance100AlwaysPaysAndOneOfChance0AlmostNever) {
  int paid = 0;
  for (int i = 0; i < 200; ++i) paid += score->ShouldCastleGrantCoin();
  EXPECT_EQ(paid, 200);
  record.sandcastleCoinChance = 0;
  paid = 0;
  for (int i = 0; i < 200; ++i) paid += score->ShouldCastleGrantCoin();
  // One payment in 200 is tolerated because the draw is random and may just touch the bound.
  EXPECT_LE(paid, 1);
  score->ResetScore();
  // The multiplier of 3 applies to points, not to coins, so a paying castle grants its plain worth
  // of 5. The one that does not pay still scores: 50 times 3, twice, is 300.
  EXPECT_EQ(score->SmashedSandCastle(nullptr, head, 3, true), 5);
  EXPECT_EQ(score->SmashedSandCastle(nullptr, head, 3, false), 0);
  EXPECT_EQ(ScoreManager::GetCurScore(), 300);
  EXPECT_TRUE(progress.Has("inc STAT_SMASH_SANDCASTLE 1"));
}

TEST_F(ScoreManagerTest, AContinuedRunKeepsSpendingAndAddsBothPartsCoinsOnce) {
  save->SetSaveData("Coins", 500);
  ScoreManager::LoadCoinAmount();
  score->ResetScore();
  for (int i = 0; i < 7; ++i) score->PlayerGrabCoin(head);
  EXPECT_EQ(ScoreManager::GetCoinAmount(), 507);
  score->GameOver();
  EXPECT_EQ(save->GetIntSaveData("Coins", 0), 507);
  // The continue is paid from the saved balance, as the game-over screen does.
  save->SetSaveData("Coins", save->GetIntSaveData("Coins", 0) - 100);
  // The static balance still holds 507, so it has to be read again to see the 100 spent.
  ScoreManager::LoadCoinAmount();
  for (int i = 0; i < 3; ++i) score->PlayerGrabCoin(head);
  score->GameOver();
  // 507 - 100 + 3 is 410. Had the first part's 7 coins still counted as unsaved, they would be
  // added twice and give 417.
  EXPECT_EQ(save->GetIntSaveData("Coins", 0), 410);
  EXPECT_EQ(save->GetIntSaveData("HighCoins", 0), 10) << "the run's coins are cumulative";
  EXPECT_EQ(ScoreManager::UnsavedCoins(), 0);
}

TEST_F(ScoreManagerTest, ALongerLineAfterAContinueIsSavedAgainAndAnEqualOneIsNot) {
  score->ResetScore();
  ScoreManager::SetCongaLineSize(6);
  score->GameOver();
  EXPECT_EQ(save->GetIntSaveData("HighLineSize", 0), 6);
  EXPECT_TRUE(score->BrokeLineScore());
  save->SetSaveData("HighLineSize", 1);  // shows whether the next game over writes it again
  score->GameOver();
  // The line of 6 was already stored, so the equal one writes nothing and the planted 1 stays. The
  // 9 below is longer and is written.
  EXPECT_EQ(save->GetIntSaveData("HighLineSize", 0), 1);
  ScoreManager::SetCongaLineSize(9);
  score->GameOver();
  EXPECT_EQ(save->GetIntSaveData("HighLineSize", 0), 9);
}

TEST_F(ScoreManagerTest, GameOverLogsTheRunInOneLine) {
  score->ResetScore();
  score->IncreaseWalkScore(4, 3);
  score->PlayerGrabCoin(head);
  score->PlayerGrabCoin(head);
  ScoreManager::SetCongaLineSize(5);
  engine::LogCapture log;
  score->GameOver();
  // 4 times 3 gives the score of 12. The text is matched word for word, so a change to the log
  // line has to be made here too.
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Info,
                   "[ScoreManager] Run over: score 12, coins 2 (2 added to \"Coins\"), longest line 5"));
}

TEST_F(ScoreManagerTest, ANegativeSavedBalanceReadsAsZeroAndTheRunAddsFromThere) {
  save->SetSaveData("Coins", -300);
  engine::LogCapture log;
  ScoreManager::LoadCoinAmount();
  EXPECT_EQ(ScoreManager::GetCoinAmount(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "negative"));
  score->ResetScore();
  score->PlayerGrabCoin(head);
  score->GameOver();
  // The run's coin is added to 0, not to -300, so the store ends at 1 instead of -299.
  EXPECT_EQ(save->GetIntSaveData("Coins", -1), 1);
}

TEST_F(ScoreManagerTest, HugeFiguresHoldAtTheTopInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  record.sandcastleCoinWorth = kMax;
  save->SetBoolSaveData("CoinDoubler", true);
  ScoreManager::RefreshCoinDoubleInfo();
  save->SetSaveData("Coins", kMax - 10);
  score->ResetScore();
  // The product is far beyond an int, so the score has to stop at the maximum, and one more point
  // must not turn it negative.
  score->IncreaseWalkScore(kMax, kMax);
  EXPECT_EQ(ScoreManager::GetCurScore(), kMax);
  score->IncreaseWalkScore(1, 1);
  EXPECT_EQ(ScoreManager::GetCurScore(), kMax);
  // The doubler would take the worth past the maximum too; the grant holds at kMax, and so does
  // the sum with the saved balance at game over.
  EXPECT_EQ(score->SmashedSandCastle(nullptr, head, 1, true), kMax);
  score->GameOver();
  EXPECT_EQ(save->GetIntSaveData("Coins", 0), kMax);
}

TEST_F(ScoreManagerTest, ANegativeCoinGrantIsRefused) {
  record.sandcastleCoinWorth = -5;
  score->ResetScore();
  engine::LogCapture log;
  // A grant below zero returns 0 and leaves the run's coins alone, so a bad worth cannot take
  // coins away.
  EXPECT_EQ(score->SmashedSandCastle(nullptr, head, 1, true), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused"));
  EXPECT_EQ(ScoreManager::CoinsThisRun(), 0);
}

TEST_F(ScoreManagerTest, WithoutARecordNothingScores) {
  score->scoreInfo = nullptr;
  score->ResetScore();
  score->AteHuman(head, 5);
  score->GrabbedPowerup(nullptr, 5);
  score->AddLimboScore(LimboType::LimboBar, 5);
  EXPECT_EQ(ScoreManager::GetCurScore(), 0);
  // Three draws in a row must not all pay, so a single chance hit does not fail the test; the
  // first false ends the drawing.
  EXPECT_FALSE(score->ShouldCastleGrantCoin() && score->ShouldCastleGrantCoin() &&
               score->ShouldCastleGrantCoin());
}

}  // namespace
}  // namespace shamble

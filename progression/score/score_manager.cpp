/*
 * Keeps a run's score, coins and records, and reports each change to the HUD, analytics,
 * statistics and challenges. Scoring events go through AddPoints and coins through GrantCoins;
 * ResetScore opens a run and GameOver closes it by writing to the save. The run's values belong to
 * the instance, while the coin balance, unsaved coins, line size and doubler are static and
 * outlive a scene's keeper.
 */
#include "progression/score/score_manager.h"

#include <cstdio>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/random.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "line/ports.h"
#include "progression/ports.h"

namespace shamble {

namespace {

const std::string kCoinDoublerPurchased = "CoinDoublerPurchased";

// A fresh engine is a fresh start of the game: no coins of the one before are held unsaved, and the
// balance and the doubler are read from the save again when the game loads.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] { ScoreManager::ResetStatics(); });
  return true;
}();

// a + b held to the int range (scores and the run's coin counts never wrap).
int Held(std::int64_t a, std::int64_t b) {
  // Adding in 64 bits leaves room to see the overflow: 2147483647 + 1 comes back as 2147483647,
  // not as a negative number.
  const std::int64_t sum = a + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

int Times(std::int64_t a, std::int64_t b) {
  // The product of two ints fits in 64 bits, and adding 0 just applies the clamp: 100000 * 100000
  // gives 2147483647.
  return Held(a * b, 0);
}

const ProgressionPorts& ports() {
  return progressionPorts();
}

ChallengesPort& challenges() {
  return *linePorts().challenges;
}

StatsPort& stats() {
  return *linePorts().stats;
}

}  // namespace

void ScoreManager::Awake() {
  instance_ = this;
  EventManager::StartListening(kCoinDoublerPurchased, this, &ScoreManager::OnCoinDoublerPurchased);
  RefreshCoinDoubleInfo();
}

void ScoreManager::OnDestroy() {
  // If another keeper awoke before this one went, the pointer is already the other's and must
  // stay.
  if (instance_ == this) instance_ = nullptr;
  if (!EventManager::Quitting())
    EventManager::StopListening(kCoinDoublerPurchased, this, &ScoreManager::OnCoinDoublerPurchased);
}

const ScoreDataObject& ScoreManager::info() const {
  // A zero record stands in when none was set, so the scoring methods can read points without a
  // null check.
  static const ScoreDataObject none;
  return scoreInfo ? *scoreInfo : none;
}

void ScoreManager::ResetScore() {
  // unsavedCoins is left alone: coins that have not reached the save are still owed to the
  // balance.
  congaLine = 0;
  curCoins = 0;
  curScore = 0;
  brokeHighScore = brokeCoinScore = brokeLineScore = false;
  // With no save manager the records keep the values they had.
  if (SaveManager* save = SaveManager::Instance()) {
    highScore = save->GetIntSaveData("HighScore", 0);
    highestCoins = save->GetIntSaveData("HighCoins", 0);
    highestLineSize = save->GetIntSaveData("HighLineSize", 0);
  }
  ports().hud->UpdateCoin(0);
  ports().hud->UpdateScore(0);
  ports().analytics->ResetStats();
}

void ScoreManager::AddPoints(int v, bool pop) {
  curScore = Held(curScore, v);
  // The challenge is given the gain, while the statistics below are given the run's total.
  challenges().IncrementChallengeValue("SCORE_SINGLE_RUN", v);
  if (pop) ports().hud->AddScore(v);
  // The best rises along with the score. With a best of 500, going from 480 to 510 celebrates and
  // sets 510; going on to 520 only moves it. After a best of 0, the flag set by the first points
  // keeps later gains quiet too.
  if (curScore > highScore) {
    // A first run (best 0) sets the record without the celebration; it plays once a run at most.
    if (highScore != 0 && !brokeHighScore) ports().hud->TriggerHighScoreHype();
    highScore = curScore;
    brokeHighScore = true;
  }
  stats().SetStatValue("STAT_POINTS_SCORED", curScore);
  stats().SetStatValue("STAT_POINTS_SCORED_PER_GAME", curScore);
}

void ScoreManager::IncreaseWalkScore(int tiles, int scorePerTile) {
  const int points = Times(tiles, scorePerTile);
  AddPoints(points, true);
  ports().analytics->IncrementScore(ScoreTypes::PPS, points);
  // These three take the rate per tile, not the points: 4 tiles at 3 each score 12, but the
  // counter is set to 3.
  stats().SetStatValue("STAT_RAISE_PARTY_COUNTER", scorePerTile);
  stats().SetStatValue("STAT_RAISE_PARTY_COUNTER_PER_GAME", scorePerTile);
  challenges().SetChallengeValue("RAISE_PARTY_COUNTER", scorePerTile);
}

void ScoreManager::AddLimboScore(LimboType type, int multiplier) {
  const int points = Times(multiplier, info().limboPoints);
  // No pop here, because the HUD's Limbo call is given the points instead.
  AddPoints(points, false);
  ports().hud->Limbo(points);
  ports().analytics->IncrementScore(ScoreTypes::Limbo, points);
  stats().IncrementIntStat("STAT_SCORE_POINTS_WITH_LIMBO", points);
  stats().SetStatValue("STAT_SCORE_POINTS_WITH_SINGLE_LIMBO_PER_GAME", points);
  // Of consecutive lifeguard-chair limbos every second one is silent; any other kind always sounds.
  if (type == LimboType::LifeguardChair && lifeguardChairFlag) {
    // Clearing the flag and returning skips the line below that would set it again. Three chairs
    // in a row go sound, silent, sound.
    lifeguardChairFlag = false;
    return;
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(limboClip);
  lifeguardChairFlag = type == LimboType::LifeguardChair;
}

void ScoreManager::AteHuman(Humanoid* body, int multiplier) {
  AddPoints(Times(multiplier, info().eatHuman), true);
  // Analytics gets the record's value before the multiplier; the score gets the multiplied one.
  ports().analytics->IncrementScore(ScoreTypes::Eat, info().eatHuman);
  ports().analytics->AteHuman(body);
}

void ScoreManager::GrabbedPowerup(LinePickup* pickup, int multiplier) {
  AddPoints(Times(multiplier, info().pickPowerup), true);
  ports().analytics->IncrementScore(ScoreTypes::Powerups, info().pickPowerup);
  ports().analytics->GrabbedPowerup(pickup);
}

bool ScoreManager::ShouldCastleGrantCoin() const {
  // With a chance of 25 about one draw in four pays. Nothing is granted here: the caller passes
  // the answer to SmashedSandCastle as grantCoin.
  return engine::Random::Range(0.0f, 100.0f) <= info().sandcastleCoinChance;
}

int ScoreManager::SmashedSandCastle(LineSandCastle*, Humanoid* head, int multiplier, bool grantCoin) {
  AddPoints(Times(multiplier, info().smashSandcastle), true);
  ports().analytics->IncrementScore(ScoreTypes::Sandcastles, info().smashSandcastle);
  stats().IncrementIntStat("STAT_SMASH_SANDCASTLE", 1);
  return grantCoin ? GrantCoins(info().sandcastleCoinWorth, head) : 0;
}

int ScoreManager::PlayerGrabCoin(Humanoid* head) {
  return GrantCoins(1, head);
}

int ScoreManager::GrantCoins(int n, Humanoid* head) {
  if (n < 0) {
    engine::Log::Warning("[ScoreManager] a grant of " + std::to_string(n) + " coins is refused");
    return 0;
  }
  int granted = n;
  // The two doublings stack: 5 coins become 10 for the cycle's zombie and 20 with the doubler as
  // well. A null head skips the first.
  if (head && ports().zombieCycle->IsCurrentZombieCharacter(head->MyType)) granted = Times(granted, 2);
  if (coinDoublerEnabled) granted = Times(granted, 2);
  curCoins = Held(curCoins, granted);
  // The same amount goes to the run's count and to the static balance, so the run's coins and the
  // coins owed to the save grow together.
  ModifyCoinAmount(granted);
  StartSequence(ShowCoinsLater());
  challenges().IncrementChallengeValue("COLLECT_COINS", granted);
  challenges().IncrementChallengeValue("COLLECT_COINS_IN_RUN", granted);
  stats().IncrementIntStat("STAT_COLLECT_COINS", granted);
  stats().IncrementIntStat("STAT_COLLECT_COINS_PER_GAME", granted);
  stats().IncrementIntStat("STAT_COLLECT_COINS_PER_WAVE", granted);
  return granted;
}

engine::Sequence ScoreManager::ShowCoinsLater() {
  co_await engine::WaitSeconds(1.0);
  // curCoins is read after the wait, so coins granted during that second are shown too.
  ports().hud->UpdateCoin(curCoins);
}

void ScoreManager::GameOver() {
  // Copied for the log line, because SaveCoinAmount sets unsavedCoins to 0.
  const int adding = unsavedCoins;
  SaveCoinAmount();
  SaveManager* save = SaveManager::Instance();
  // AddPoints has already raised highScore, so the flag tells whether it is new. Coins and line
  // length are not tracked that way and are compared with their records here.
  if (brokeHighScore) {
    if (save) save->SetSaveData("HighScore", highScore);
    ports().analytics->BeatHighScore();
  }
  if (curCoins > highestCoins) {
    highestCoins = curCoins;
    brokeCoinScore = true;
    if (save) save->SetSaveData("HighCoins", curCoins);
    ports().analytics->BeatMostCoinsCollected();
  }
  if (congaLine > highestLineSize) {
    highestLineSize = congaLine;
    brokeLineScore = true;
    if (save) save->SetSaveData("HighLineSize", congaLine);
    ports().analytics->BeatLongestLine();
  }
  ports().screens->UpdateGameInfo(curScore, highScore);
  ports().social->ReportScore(curScore);
  // Comes after the coins and all three records are set, so one write covers them.
  if (save) save->SaveData();
  ports().analytics->SetScore(curScore);
  ports().analytics->SetCoins(curCoins);
  char line[160];
  std::snprintf(line, sizeof line,
                "[ScoreManager] Run over: score %d, coins %d (%d added to \"Coins\"), longest line %d",
                curScore, curCoins, adding, congaLine);
  engine::Log::Info(line);
}

void ScoreManager::LoadCoinAmount() {
  SaveManager* save = SaveManager::Instance();
  const int saved = save ? Currency::Read(*save, Currency::kCoins) : 0;
  // Counting the unsaved coins keeps a reload from hiding them: 100 saved and 7 unsaved show 107.
  coinAmount = Currency::SaturatingAdd(saved, unsavedCoins);
}

void ScoreManager::ModifyCoinAmount(int delta) {
  coinAmount = Currency::SaturatingAdd(coinAmount, delta);
  // The save is not touched here; this sum is what SaveCoinAmount adds later.
  unsavedCoins = Held(unsavedCoins, delta);
}

void ScoreManager::SaveCoinAmount() {
  SaveManager* save = SaveManager::Instance();
  // Without the save the coins stay unsaved rather than lost.
  if (!save) return;
  coinAmount = Currency::Add(*save, Currency::kCoins, unsavedCoins, "runs");
  // Cleared once added, so a second call adds 0 and no coin is paid twice.
  unsavedCoins = 0;
}

void ScoreManager::RefreshCoinDoubleInfo() {
  SaveManager* save = SaveManager::Instance();
  // Without a save the doubler counts as not owned.
  coinDoublerEnabled = save && save->GetBoolSaveData("CoinDoubler", false);
}

void ScoreManager::ResetStatics() {
  coinAmount = unsavedCoins = congaLine = 0;
  coinDoublerEnabled = false;
}

}  // namespace shamble

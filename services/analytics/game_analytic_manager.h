// The run's figures for analytics: the head zombie, score, coins, records, line length, acts, limbos,
// the causes of death, the power-ups spawned and grabbed, the boosts used, and the humans spawned over
// several runs. Sent when the player declines to continue ("PostMatch", every fifth run the humans
// spawned in events of ten pairs, then "PostMatchPowerUps"), and the humans spawned also when focus
// is lost on a menu after a finished run. Counting allocates nothing after the first run. It has no
// effect on play.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/analytics_service.h"
#include "field/default_ports.h"
#include "foundation/core/singleton.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "line/default_ports.h"
#include "progression/default_ports.h"
#include "screens/ports.h"

namespace shamble {

class GameAnalyticManager : public Singleton<GameAnalyticManager> {
 public:
  static constexpr int kPickupKinds = 4;
  static constexpr int kPairsPerHumansEvent = 10;

  Characters headZombie = Characters::Civilian;
  bool headZombieIsZOTW = false;
  int curScore = 0, curCoins = 0, curLineSize = 0, longestLine = 0;
  bool brokeHighScore = false, brokeCoinScore = false, brokeLineScore = false;
  int actsSurvived = 0;
  int LimboVolley = 0, LimboBar = 0, LimboChair = 0;
  // Runs since "HumansSpawned" was last sent; -1 until the first run since start.
  int matchesPlayed = -1;
  int matchesPerEvent = 5;

  void ResetStats();
  void SetHeadZombie(Characters head);
  void GrabbedPowerup(PickupType type);
  void BeatHighScore() { brokeHighScore = true; }
  void BeatMostCoinsCollected() { brokeCoinScore = true; }
  void BeatLongestLine() { brokeLineScore = true; }
  void SetScore(int score) { curScore = score; }
  void SetCoins(int coins) { curCoins = coins; }
  void SetLineLength(int length);
  void UpdateActs(int act) { actsSurvived = act; }
  void SpawnHuman(Characters human);
  void SpawnPowerup(PickupType type);
  void IncrementLimboVolley() { ++LimboVolley; }
  void IncrementLimboBar() { ++LimboBar; }
  void IncrementLimboChair() { ++LimboChair; }
  void SetDeathType(std::string_view type);
  void UsedBoost(std::string_view boost);
  void SendStats();

  // What the run has counted (tests and the send).
  int HumansSpawned(Characters c) const;
  int PickupsSpawned(PickupType t) const;
  int PickupsGrabbed(PickupType t) const;
  int DeathCount() const { return deathCount_; }

  // Focus lost outside the HUD after a finished run: the humans spawned go now.
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void SendHumansSpawned();
  void ClearHumans();
  static int PickupIndex(PickupType t);

  std::array<int, kCharacterCount> humansSpawned_{};
  // The kinds in the order they were first counted.
  std::array<Characters, kCharacterCount> humansOrder_{};
  int humansKinds_ = 0;
  std::array<int, kPickupKinds> pickupsSpawned_{}, pickupsGrabbed_{};
  struct Boost {
    std::string name;
    int count = 0;
  };
  std::vector<Boost> boosts_;
  int boostsUsed_ = 0;
  std::vector<std::string> deaths_;
  int deathCount_ = 0;
  // Reused for every send.
  engine::AnalyticsParams params_;
};

// The ports every floor reports through, each forwarding to the one manager.
class RunAnalyticsLinePort : public DefaultAnalyticsPort {
 public:
  void SetHeadZombie(Characters head) override;
  void SetLineLength(int length) override;
  void IncrementLimboVolley() override;
  void IncrementLimboBar() override;
  void IncrementLimboChair() override;
  void SetDeathType(const std::string& tag) override;
  // The game services' running totals ("HumansInfected", and through the progression's port
  // "ZombiesCollected" and "ChallengesCompleted"), counted while the player is signed in.
  void IncrementAchievementProgress(const char* kind, int amount) override;
};

class RunAnalyticsFieldPort : public DefaultFieldServicesPort {
 public:
  void SpawnHuman(Characters kind) override;
  void UpdateActs(int wave) override;
  void UpdateTime() override {}
  void SpawnPowerup(PickupType type) override;
};

class RunAnalyticsProgressionPort : public DefaultRunAnalyticsPort {
 public:
  void ResetStats() override;
  void IncrementScore(ScoreTypes, int) override {}
  void AteHuman(Humanoid*) override {}
  void GrabbedPowerup(LinePickup* pickup) override;
  void BeatHighScore() override;
  void BeatMostCoinsCollected() override;
  void BeatLongestLine() override;
  void SetScore(int score) override;
  void SetCoins(int coins) override;
};

// The screens' sends: the tutorial's events and the decline.
class RunAnalyticsScreensPort : public ScreensServicesPort {
 public:
  void TrackEvent(std::string_view name, const engine::AnalyticsParams& params) override;
  void SendStats() override;
  void UsedBoost(std::string_view boost) override;
};

}  // namespace shamble

// The challenges: the catalogue, the pool still to be drawn at the tier being played (tiers 0 to 5),
// the active challenge and its progress from the run's reports, the notice when it is complete, and
// the reward flow on the results or collection screen (the header roll-out, then the coins, a new
// draw and the popup chain).
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "foundation/core/singleton.h"
#include "progression/challenges/achievement_data.h"

namespace shamble {

class AchievementManager : public Singleton<AchievementManager> {
 public:
  // The tutorial step before which no challenge is drawn.
  static constexpr const char* kTutorialChallenge = "tutorialChallenge";

  // Raised once when the active challenge reaches its target (the HUD listens while it shows).
  static inline engine::Event<> onAchieved;

  // The live instance, without creating one.
  static AchievementManager* Current();

  // --- progress reports (the active challenge only) ---
  void SetValue(Challenges id, int value);
  void IncrementValue(Challenges id, int value);
  // The same by the identifier's member name (the line's and the score keeper's reports); nothing
  // is allocated.
  void SetValue(const char* id, int value);
  void IncrementValue(const char* id, int value);
  bool IsActiveChallenge(const char* id) const;

  // An unfinished single-run challenge goes back to 0 (after loading and at every restart).
  void RestartSingleRunAchievements();
  // The complete active challenge is rewarded (once: further calls wait until it is paid); without
  // one, "CheckForDailyLogin".
  void RefreshInformation();
  // PICKUP_SHIELDS becomes the active challenge at tier 0 when it is in the pool and not earned there.
  void SetTutorialChallenge();

  // The active challenge's description, progress (0 to 1) and coins; "", 0 and 0 without one.
  static std::string GetCurrentAchievementText();
  static float GetCurrentAchievementPercent();
  static int GetCurrentAchievementRewardAmount();

  AchievementData* CurrentChallenge() const { return currentActiveAchievement; }
  int currentTierPlayed() const { return currentTier; }
  bool rewardPending() const { return rewardPending_; }
  const std::vector<AchievementData*>& Pool() const { return achvDict; }
  const std::vector<AchievementData>& Catalogue() const { return catalogue_; }

  // --- debugging (a debug menu) ---
  void DebugCompleteActive();
  void DebugAddProgress();
  const std::vector<AchievementData*>& DebugPool() const { return achvDict; }
  void DebugForceActive(Challenges id);

 protected:
  void Init() override;
  void OnDestroy() override;

 private:
  void OnSaveManagerInitialize();
  void OnSaveManagerDataLoaded();
  void SetNewChallenge();
  void MakeActive(AchievementData& record);
  void Report(const char* id, int value, bool add);
  void Announce();
  void EarnAchievement(AchievementData& record);
  void OnAchievementEarned(bool finished);
  AchievementData* Find(Challenges id);
  bool InPool(const AchievementData* record) const;

  std::vector<AchievementData> catalogue_;
  // Enabled challenges not yet earned at `currentTier`, in catalogue order.
  std::vector<AchievementData*> achvDict;
  int currentTier = 0;
  AchievementData* currentActiveAchievement = nullptr;
  bool hasAlreadyAchieved = false;
  // A reward is on its way (its roll-out runs); further refreshes do nothing until it is paid.
  bool rewardPending_ = false;
  AchievementData* pendingRecord_ = nullptr;
  int pendingAmount_ = 0;
  static inline AchievementManager* current_ = nullptr;
};

}  // namespace shamble

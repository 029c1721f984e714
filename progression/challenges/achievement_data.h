// One challenge of the catalogue (its authored targets and rewards per tier, its progress while
// played) and the catalogue itself, the record "AchievementList" in catalogue order.
#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "progression/challenges/challenge_ids.h"

namespace shamble {

// The kinds of a challenge's reward.
enum class AchievementRewards : int { COINS = 0 };

struct AchievementRewardsData {
  AchievementRewards rewardType = AchievementRewards::COINS;
  int rewardAmount = 0;
};

class AchievementData {
 public:
  static constexpr const char* SAVE_PREFIX = "ACHIEVEMENT_";
  static constexpr const char* STAT_PREFIX = "ACHV_STAT_";
  static constexpr const char* STAT_SUFFIX = "_VALUE";
  static constexpr int kTiers = 6;
  static constexpr int kLastTier = kTiers - 1;

  // --- authored ---
  std::string name;
  std::string displayTextID;
  Challenges challengeID = Challenges::COLLECT_COINS;
  bool enabled = true;
  bool hasRunLimit = false;
  std::vector<int> runLimitCount;
  std::vector<int> achievementValues;
  int rewardMultiplier = 1;
  std::vector<AchievementRewardsData> rewardsList;
  bool hasTimesCounter = false;
  int timesCount = 1;

  // --- while played ---
  int currentProgress = 0;
  bool isAchieved = false;
  int timesCountProgress = 0;
  bool IsActive() const { return isActive; }
  void SetActive(bool on) { isActive = on; }
  int CurrentTier() const { return currentTier; }
  void SetCurrentTier(int tier) { currentTier = tier; }

  // The identifier's member name ("CONGA_LINE").
  const char* IdName() const { return ChallengeName(challengeID); }
  // "ACHIEVEMENT_" + ID + T and "ACHV_STAT_" + ID + "_VALUE" + T, built once (tier clamped to 0..5).
  const std::string& EarnedKey(int tier) const;
  const std::string& ProgressKey(int tier) const;

  // The target of a tier (the last entry beyond the list; 0 without any).
  int Target(int tier) const;
  // Loads the progress of `tier` from the save and answers its earned key. A times-counter challenge
  // starts again from 0, unless its saved progress already reached the tier's target (then it keeps
  // it, to be paid).
  bool WasEarned(int tier);
  // Whether the progress reaches the tier's target (a target of 0 or less counts as reached); writes
  // the progress to the tier's progress key.
  bool CheckIfAchieved(int tier);
  // Progress over the target of the record's own tier, 0 to 1 (1 for a target of 0 or less).
  float GetAchievementPercent() const;
  // The localized description with "[1]" = what is still to do (the target when nothing or
  // everything is left, then without " MORE").
  std::string GetAchievementText(int tier) const;
  // The coins for the record's own tier.
  int GetRewardAmount() const;
  // The set and the add applied to the record alone; true when it is achieved.
  bool onSetValue(int value);
  bool onProgressIncrement(int value);

  // Builds the key names (after the identifier is known).
  void BuildKeys();

 private:
  bool isActive = false;
  int currentTier = 0;
  std::array<std::string, kTiers> earnedKeys_;
  std::array<std::string, kTiers> progressKeys_;
};

class AchievementList {
 public:
  std::vector<AchievementData> achievementData;

  // The catalogue from its JSON: records with an unknown or repeated identifier, without targets,
  // without a reward or with a negative one are left out, each with one error line.
  static AchievementList FromJson(const nlohmann::ordered_json& j, std::string_view source);
  // The resource "AchievementList"; an empty catalogue (logged) when it cannot be read.
  static const AchievementList* Load();
};

void from_json(const nlohmann::ordered_json& j, AchievementList& list);

}  // namespace shamble

/*
 * Tracks a challenge's progress through its tiers and reads the challenge catalogue from JSON.
 * FromJson checks each record and builds its save keys before adding it to the list. WasEarned
 * then loads a tier's saved progress, and onSetValue and onProgressIncrement change it and go
 * through CheckIfAchieved, which compares it with the target and saves it. The percentage, text
 * and reward are worked out from the same current progress and tier, so those must be up to date
 * first.
 */
#include "progression/challenges/achievement_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/number_format.h"
#include "foundation/localization/language_data.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

// Keeps the tier inside the key arrays; a tier past the last shares the last tier's keys.
int ClampTier(int tier) {
  return std::clamp(tier, 0, AchievementData::kLastTier);
}

int SaturatingSum(int a, long long b) {
  // Adding in 64 bits avoids int overflow: the largest int plus 1 stays the largest int instead of
  // turning negative.
  const long long s = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The search resumes at the place of the erased text, so back-to-back repeats are all removed. The
// text to remove must not be empty, or the loop would never end.
void RemoveAll(std::string& text, std::string_view what) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

}  // namespace

// The tier number ends both keys, so each tier is saved separately. Saved games are read by these
// exact strings: a change of format would make existing progress unreachable.
void AchievementData::BuildKeys() {
  const std::string id = IdName() ? IdName() : "";
  for (int t = 0; t < kTiers; ++t) {
    earnedKeys_[t] = SAVE_PREFIX + id + std::to_string(t);
    progressKeys_[t] = STAT_PREFIX + id + STAT_SUFFIX + std::to_string(t);
  }
}

const std::string& AchievementData::EarnedKey(int tier) const {
  return earnedKeys_[ClampTier(tier)];
}

const std::string& AchievementData::ProgressKey(int tier) const {
  return progressKeys_[ClampTier(tier)];
}

// Tiers past the end reuse the last target: with targets 5 and 10, tier 1 and tier 4 both need 10.
// A negative tier uses the first target, and an empty list gives 0.
int AchievementData::Target(int tier) const {
  if (achievementValues.empty()) return 0;
  const std::size_t i = static_cast<std::size_t>(std::max(0, tier));
  return i < achievementValues.size() ? achievementValues[i] : achievementValues.back();
}

// More than a query: it replaces the current progress with the value saved for this tier. Without
// a save manager it returns false and leaves the progress alone.
bool AchievementData::WasEarned(int tier) {
  SaveManager* save = SaveManager::Instance();
  if (!save) return false;
  const int saved = save->GetIntSaveData(ProgressKey(tier), 0);
  if (!hasTimesCounter) {
    currentProgress = saved;
  } else {
    timesCountProgress = saved;
    // A completion not yet paid is kept; anything short of it starts again.
    currentProgress = saved >= Target(tier) ? saved : 0;
  }
  return save->GetBoolSaveData(EarnedKey(tier), false);
}

bool AchievementData::CheckIfAchieved(int tier) {
  isAchieved = currentProgress >= Target(tier);
  // Progress is saved whether or not the target is met; the earned flag is not written here.
  if (SaveManager* save = SaveManager::Instance()) save->SetSaveData(ProgressKey(tier), currentProgress);
  return isAchieved;
}

float AchievementData::GetAchievementPercent() const {
  const int target = Target(currentTier);
  // A target of 0 or less counts as complete, which also avoids dividing by zero.
  if (target <= 0) return 1.0f;
  // A damaged save's negative progress shows as none.
  return std::clamp(static_cast<float>(currentProgress) / static_cast<float>(target), 0.0f, 1.0f);
}

std::string AchievementData::GetAchievementText(int tier) const {
  const int target = Target(tier);
  const long long remaining = std::max<long long>(0, static_cast<long long>(target) - currentProgress);
  // For a target of 100, progress of 40 shows the 60 remaining. Progress of 0, or of 100 and
  // above, shows the full 100, and " MORE" is then removed because the number is no longer a
  // remainder.
  const long long shown = remaining == 0 ? target : remaining;
  std::string text = LanguageData::GetLocalizedString(displayTextID, {engine::NumberFormat::N0(shown)});
  if (remaining == 0 || remaining == target) RemoveAll(text, " MORE");
  return text;
}

int AchievementData::GetRewardAmount() const {
  if (rewardsList.empty()) return 0;
  if (currentTier >= 0 && static_cast<std::size_t>(currentTier) < rewardsList.size())
    return rewardsList[static_cast<std::size_t>(currentTier)].rewardAmount;
  // Past the listed rewards, the first one is scaled: with 100 coins, a multiplier of 2 and tier
  // 3, the amount is 100 * (2 + 3 - 1) = 400. The product is taken in 64 bits and clamped to
  // between 0 and the largest int.
  const long long amount = static_cast<long long>(rewardsList[0].rewardAmount) *
                           (static_cast<long long>(rewardMultiplier) + currentTier - 1);
  return static_cast<int>(std::clamp<long long>(amount, 0, std::numeric_limits<int>::max()));
}

bool AchievementData::onSetValue(int value) {
  currentProgress = value;
  return CheckIfAchieved(currentTier);
}

bool AchievementData::onProgressIncrement(int value) {
  currentProgress = SaturatingSum(currentProgress, value);
  return CheckIfAchieved(currentTier);
}

AchievementList AchievementList::FromJson(const nlohmann::ordered_json& j, std::string_view source) {
  AchievementList list;
  const std::string file = std::string(source) + ".json";
  if (!j.is_object() || !j.contains("achievementData") || !j["achievementData"].is_array()) {
    engine::Log::Error(file + ": no \"achievementData\" list; there are no challenges");
    return list;
  }
  // Marked only when a record is accepted, so a faulty record does not block a later good one with
  // the same identifier.
  bool seen[kChallengeValueEnd] = {};
  const auto& records = j["achievementData"];
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& rec = records[i];
    const std::string where = file + ": achievementData[" + std::to_string(i) + "]";
    RecordReader r(where, rec);
    if (!r.isObject()) continue;
    AchievementData d;
    std::string id;
    r.Read("name", d.name);
    r.Read("displayTextID", d.displayTextID);
    r.Read("challengeID", id);
    r.Read("enabled", d.enabled);
    r.Read("hasRunLimit", d.hasRunLimit);
    r.Read("runLimitCount", d.runLimitCount);
    r.Read("achievementValues", d.achievementValues);
    r.Read("rewardMultiplier", d.rewardMultiplier);
    r.Read("hasTimesCounter", d.hasTimesCounter);
    r.Read("timesCount", d.timesCount);
    bool badReward = false;
    if (rec.contains("rewardsList") && rec["rewardsList"].is_array()) {
      for (const auto& reward : rec["rewardsList"]) {
        RecordReader rr(where + ".rewardsList", reward);
        AchievementRewardsData data;
        std::string type = "COINS";
        // An amount still at -1 after reading is refused by the check below.
        int amount = -1;
        rr.Read("rewardType", type);
        rr.Read("rewardAmount", amount);
        if (!rr.isObject() || type != "COINS" || amount < 0 || rr.errors() > 0) {
          // One bad reward rejects the whole challenge, not just that reward.
          badReward = true;
          break;
        }
        data.rewardAmount = amount;
        d.rewardsList.push_back(data);
      }
    }
    Challenges cid{};
    const char* fault = nullptr;
    // The first fault found is the one reported. The name must be resolved before seen is indexed,
    // since cid means nothing until then.
    if (!ChallengeFromName(id, cid))
      fault = "an unknown challenge identifier";
    else if (seen[static_cast<int>(cid)])
      fault = "an identifier already in the catalogue";
    else if (badReward)
      fault = "a reward that is not a whole number of coins of 0 or more";
    else if (d.rewardsList.empty())
      fault = "no reward";
    else if (d.achievementValues.empty())
      fault = "no target";
    else if (r.errors() > 0)
      fault = "malformed fields";
    if (fault) {
      engine::Log::Error(where + " (\"" + id + "\") has " + fault + "; it is left out");
      continue;
    }
    if (d.achievementValues.size() < static_cast<std::size_t>(AchievementData::kTiers))
      engine::Log::Warning(where + " (\"" + id +
                           "\") has fewer than six targets; the last serves the tiers after it");
    seen[static_cast<int>(cid)] = true;
    d.challengeID = cid;
    // Comes after challengeID is set, because the keys contain the identifier's name.
    d.BuildKeys();
    list.achievementData.push_back(std::move(d));
  }
  return list;
}

const AchievementList* AchievementList::Load() {
  static const char* kName = "AchievementList";
  if (auto* rec = engine::Resources::Load<AchievementList>(kName)) return rec;
  engine::Log::Error("AchievementList: the challenge catalogue could not be read; there are no challenges");
  // An empty list is stored under the same name and handed back in place of the missing catalogue.
  return engine::Resources::Put<AchievementList>(kName, AchievementList{});
}

void from_json(const nlohmann::ordered_json& j, AchievementList& list) {
  list = AchievementList::FromJson(j, "AchievementList");
}

}  // namespace shamble

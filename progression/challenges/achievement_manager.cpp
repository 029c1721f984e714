/*
 * Keeps at most one challenge active and carries it from the draw to the payout. Loading the save
 * rebuilds the pool for the current tier and restores or draws the active record. Reports then
 * pass through Report to that record, and RefreshInformation starts the reward flow that
 * OnAchievementEarned completes by paying, emptying the record's place in the pool and drawing
 * again. The pool, the active pointer and the pending pointer all point into catalogue_, so that
 * vector must not grow, shrink or be reordered while they are in use.
 */
#include "progression/challenges/achievement_manager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/services/random.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "progression/economy/rewards_parser.h"
#include "progression/ports.h"

namespace shamble {

namespace {

constexpr const char* kActiveKey = "CurrentActiveChallengeID";
constexpr const char* kTierKey = "CurrentAchievementTier";

// Asks Initialized() first, so that Init can look for the save manager without calling Instance()
// before there is one.
SaveManager* Save() {
  return SaveManager::Initialized() ? SaveManager::Instance() : nullptr;
}

bool ChallengeTutorialPassed() {
  return progressionPorts().screens->PassedTutorial(AchievementManager::kTutorialChallenge);
}

}  // namespace

AchievementManager* AchievementManager::Current() {
  return current_;
}

void AchievementManager::Init() {
  Singleton<AchievementManager>::Init();
  current_ = this;
  // The records are copied because play writes progress, tier and active flag into them, while the
  // loaded list is const.
  catalogue_ = AchievementList::Load()->achievementData;
  achvDict.clear();
  achvDict.reserve(catalogue_.size());
  currentActiveAchievement = nullptr;
  pendingRecord_ = nullptr;
  SaveManager::onInitialize.Add([this] { OnSaveManagerInitialize(); }, this);
  SaveManager::onDataLoaded.Add([this] { OnSaveManagerDataLoaded(); }, this);
  // Needs the active challenge that OnSaveManagerDataLoaded picks, so it is subscribed after it.
  // The direct calls further down keep the same order.
  SaveManager::onDataLoaded.Add([this] { RestartSingleRunAchievements(); }, this);
  GameBroadcasts::onRestartGame.Add([this] { RestartSingleRunAchievements(); }, this);
  if (SaveManager* save = Save(); save && save->dataLoadedFlag()) {
    engine::Log::Warning(
        "[AchievementManager] created after the save was loaded; its keys were not registered");
    OnSaveManagerDataLoaded();
    RestartSingleRunAchievements();
  }
}

// current_ is cleared only while it still points here, so an instance that has taken over in the
// meantime stays reachable.
void AchievementManager::OnDestroy() {
  Singleton<AchievementManager>::OnDestroy();
  SaveManager::onInitialize.RemoveAll(this);
  SaveManager::onDataLoaded.RemoveAll(this);
  GameBroadcasts::onRestartGame.RemoveAll(this);
  if (current_ == this) current_ = nullptr;
}

// Gives every record, disabled ones included, an earned flag and a progress number for each of the
// six tiers, which makes 12 keys per record. Ten records give 120 keys, plus the two for the
// active challenge and the tier.
void AchievementManager::OnSaveManagerInitialize() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  for (const AchievementData& d : catalogue_)
    for (int t = 0; t < AchievementData::kTiers; ++t) {
      save->ForceSetSaveData(d.EarnedKey(t), false);
      save->ForceSetSaveData(d.ProgressKey(t), 0);
    }
  save->ForceSetSaveData(kActiveKey, std::string());
  save->ForceSetSaveData(kTierKey, 0);
}

void AchievementManager::OnSaveManagerDataLoaded() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  const int saved = save->GetIntSaveData(kTierKey, 0);
  // A saved 9 is played as tier 5 and a saved -1 as tier 0.
  currentTier = std::clamp(saved, 0, AchievementData::kLastTier);
  if (currentTier != saved)
    engine::Log::Warning("[AchievementManager] the saved tier " + std::to_string(saved) +
                         " is outside 0-5; tier " + std::to_string(currentTier) + " is played");
  const std::string remembered = save->GetStringSaveData(kActiveKey, "");
  achvDict.clear();
  currentActiveAchievement = nullptr;
  hasAlreadyAchieved = false;
  // Drops a reward still in flight: a roll-out that ends after this load finds the flag cleared
  // and pays nothing.
  rewardPending_ = false;
  pendingRecord_ = nullptr;
  for (AchievementData& d : catalogue_) {
    d.SetActive(false);
    // WasEarned also loads the record's progress for this tier, so the call is needed even for
    // records that turn out to be unearned. A disabled record is flagged as earned without its
    // progress being loaded.
    if (!d.enabled || d.WasEarned(currentTier)) {
      save->SetBoolSaveData(d.EarnedKey(currentTier), true);
      continue;
    }
    achvDict.push_back(&d);
    // Only records that entered the pool are compared, so a remembered challenge that is earned,
    // disabled or unknown matches nothing and a new one is drawn below.
    if (remembered == d.IdName()) {
      currentActiveAchievement = &d;
      // Called for its write: WasEarned may have put the progress back to 0, and this stores the
      // value now in use.
      d.CheckIfAchieved(currentTier);
    }
  }
  if (currentActiveAchievement) {
    currentActiveAchievement->SetCurrentTier(currentTier);
    currentActiveAchievement->SetActive(true);
  } else {
    SetNewChallenge();
  }
}

// Draws the next challenge at random from the pool. An empty pool first moves play up one tier and
// is refilled from the catalogue: after the last record of tier 2 is paid, tier 3 is loaded. At
// tier 5 the counter would become 6, is put back to 5, and the pool stays empty. Before the
// tutorial step is passed nothing changes, not even the active record.
void AchievementManager::SetNewChallenge() {
  if (!ChallengeTutorialPassed()) return;
  hasAlreadyAchieved = false;
  SaveManager* save = SaveManager::Instance();
  if (achvDict.empty()) {
    ++currentTier;
    if (currentTier > AchievementData::kLastTier) {
      currentTier = AchievementData::kLastTier;
    } else {
      for (AchievementData& d : catalogue_)
        if (d.enabled && !d.WasEarned(currentTier)) {
          achvDict.push_back(&d);
          d.CheckIfAchieved(currentTier);
        }
    }
    if (save) save->SetSaveData(kTierKey, currentTier);
  }
  if (currentActiveAchievement) currentActiveAchievement->SetActive(false);
  if (achvDict.empty()) {
    // The remembered identifier stays in the save. That does no harm on the next load, since a
    // record earned at this tier does not enter the pool.
    currentActiveAchievement = nullptr;
    return;
  }
  const int i = engine::Random::Range(0, static_cast<int>(achvDict.size()));
  // The clamp keeps the index valid even if the draw returns its upper bound: with four records, 4
  // becomes 3.
  MakeActive(*achvDict[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(achvDict.size()) - 1))]);
}

// Switches the active flag from the old record to this one, gives it the tier being played and
// saves its identifier, which the next load uses to restore it.
void AchievementManager::MakeActive(AchievementData& record) {
  if (currentActiveAchievement && currentActiveAchievement != &record)
    currentActiveAchievement->SetActive(false);
  currentActiveAchievement = &record;
  record.SetCurrentTier(currentTier);
  record.SetActive(true);
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetStringSaveData(kActiveKey, record.IdName());
    save->SaveData();
  }
}

// Searches the whole catalogue, so disabled and already earned records are found too; InPool tells
// whether one can still be drawn.
AchievementData* AchievementManager::Find(Challenges id) {
  for (AchievementData& d : catalogue_)
    if (d.challengeID == id) return &d;
  return nullptr;
}

bool AchievementManager::InPool(const AchievementData* record) const {
  return std::find(achvDict.begin(), achvDict.end(), record) != achvDict.end();
}

// Drops reports for any challenge but the active one, as well as a null identifier. A record
// already achieved takes no further values but still reaches Announce, because a load may have
// cleared hasAlreadyAchieved since.
void AchievementManager::Report(const char* id, int value, bool add) {
  AchievementData* active = currentActiveAchievement;
  if (!active || !id || std::strcmp(id, active->IdName()) != 0) return;
  if (!active->isAchieved) {
    const bool achieved = add ? active->onProgressIncrement(value) : active->onSetValue(value);
    if (!achieved) return;
  }
  Announce();
}

// hasAlreadyAchieved limits the notice to one per active challenge; a load, a draw and
// SetTutorialChallenge clear it.
void AchievementManager::Announce() {
  if (hasAlreadyAchieved) return;
  hasAlreadyAchieved = true;
  onAchieved.Invoke();
}

void AchievementManager::SetValue(Challenges id, int value) {
  Report(ChallengeName(id), value, false);
}
void AchievementManager::IncrementValue(Challenges id, int value) {
  Report(ChallengeName(id), value, true);
}
void AchievementManager::SetValue(const char* id, int value) {
  Report(id, value, false);
}
void AchievementManager::IncrementValue(const char* id, int value) {
  Report(id, value, true);
}

bool AchievementManager::IsActiveChallenge(const char* id) const {
  return currentActiveAchievement && id && std::strcmp(id, currentActiveAchievement->IdName()) == 0;
}

// With a target of 50, a progress of 30 goes back to 0, while 50 is kept so that the reward can
// still be collected. The second CheckIfAchieved writes the 0 to the save.
void AchievementManager::RestartSingleRunAchievements() {
  AchievementData* active = currentActiveAchievement;
  if (!active || !active->hasRunLimit || active->CheckIfAchieved(currentTier)) return;
  active->currentProgress = 0;
  active->CheckIfAchieved(currentTier);
}

void AchievementManager::RefreshInformation() {
  if (rewardPending_) {
    engine::Log::Info("[AchievementManager] a challenge reward is already on its way");
    return;
  }
  AchievementData* active = currentActiveAchievement;
  // Checks the progress afresh instead of relying on the notice, so a challenge completed before
  // the last load is rewarded as well.
  if (active && active->CheckIfAchieved(currentTier)) {
    EarnAchievement(*active);
    return;
  }
  EventManager::TriggerEvent("CheckForDailyLogin");
}

void AchievementManager::EarnAchievement(AchievementData& record) {
  rewardPending_ = true;
  pendingRecord_ = &record;
  // Record and amount are stored before the roll-out is requested, so they are ready even if the
  // callback runs at once.
  pendingAmount_ = record.GetRewardAmount();
  // The reward is paid when this roll-out ends, not on any other presentation's end.
  progressionPorts().screens->ShowAchievementEarned(
      pendingAmount_, [self = engine::Ref<AchievementManager>(this)](bool finished) {
        // The null check makes a late callback do nothing once the manager is gone.
        if (AchievementManager* m = self.get()) m->OnAchievementEarned(finished);
      });
}

// Pays the pending reward and moves on to the next challenge. Two guards prevent a double payment:
// the pending flag is cleared before anything else, and the earned flag in the save is checked for
// the record's own tier.
void AchievementManager::OnAchievementEarned(bool finished) {
  if (!rewardPending_) return;
  rewardPending_ = false;
  AchievementData* record = pendingRecord_;
  pendingRecord_ = nullptr;
  SaveManager* save = SaveManager::Instance();
  if (!record || !save) return;
  if (!finished)
    engine::Log::Info(
        "[AchievementManager] the reward's roll-out was cut short; the reward is paid all the same");
  const int tier = record->CurrentTier();
  if (save->GetBoolSaveData(record->EarnedKey(tier), false)) {
    engine::Log::Warning("[AchievementManager] " + record->name + " was already paid at tier " +
                         std::to_string(tier));
    return;
  }
  engine::Log::Info("ACHIEVEMENT EARNED: " + record->name);
  RewardsParser::onRewardReceived(Rewards::COINS, pendingAmount_);
  save->SetBoolSaveData(record->EarnedKey(tier), true);
  save->SaveData();
  // Must come before SetNewChallenge, which could otherwise draw the paid record again and would
  // not see the pool run empty, which is what raises the tier.
  achvDict.erase(std::remove(achvDict.begin(), achvDict.end(), record), achvDict.end());
  progressionPorts().services->IncrementAchievementProgress("ChallengesCompleted", 1);
  progressionPorts().services->TrackEvent("ChallengeCompleted",
                                          {{"Name", record->name}, {"ID", record->IdName()}});
  record->SetActive(false);
  if (currentActiveAchievement == record) currentActiveAchievement = nullptr;
  SetNewChallenge();
  progressionPorts().screens->RefreshChallengesInfo();
  EventManager::TriggerEvent(foundationPorts().screens->IsOnZombipedia() ? "CheckForDailyLogin"
                                                                         : "CheckRatingsPossibility");
}

void AchievementManager::SetTutorialChallenge() {
  AchievementData* shields = Find(Challenges::PICKUP_SHIELDS);
  // WasEarned comes last because it also loads the record's tier 0 progress; a record outside the
  // pool is left untouched.
  if (!shields || !InPool(shields) || shields->WasEarned(0)) return;
  currentTier = 0;
  hasAlreadyAchieved = false;
  if (currentActiveAchievement && currentActiveAchievement != shields)
    currentActiveAchievement->SetActive(false);
  currentActiveAchievement = shields;
  shields->SetCurrentTier(0);
  shields->SetActive(true);
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetStringSaveData(kActiveKey, "PICKUP_SHIELDS");
    save->SaveData();
  }
}

// Goes through Current(), so a screen can ask before a manager exists and gets the empty answer.
// The other two static getters work the same way.
std::string AchievementManager::GetCurrentAchievementText() {
  AchievementManager* m = Current();
  AchievementData* a = m ? m->currentActiveAchievement : nullptr;
  return a ? a->GetAchievementText(m->currentTier) : std::string();
}

float AchievementManager::GetCurrentAchievementPercent() {
  AchievementManager* m = Current();
  AchievementData* a = m ? m->currentActiveAchievement : nullptr;
  return a ? a->GetAchievementPercent() : 0.0f;
}

int AchievementManager::GetCurrentAchievementRewardAmount() {
  AchievementManager* m = Current();
  AchievementData* a = m ? m->currentActiveAchievement : nullptr;
  return a ? a->GetRewardAmount() : 0;
}

// Sets the progress straight to the target. Outside the HUD the challenge is only marked as
// announced, so onAchieved is not raised for it later.
void AchievementManager::DebugCompleteActive() {
  AchievementData* a = currentActiveAchievement;
  if (!a) return;
  a->onSetValue(a->Target(a->CurrentTier()));
  if (foundationPorts().screens->IsInHUD())
    Announce();
  else
    hasAlreadyAchieved = true;
}

void AchievementManager::DebugAddProgress() {
  AchievementData* a = currentActiveAchievement;
  if (!a) return;
  if (!a->onProgressIncrement(1)) return;
  if (foundationPorts().screens->IsInHUD())
    Announce();
  else
    hasAlreadyAchieved = true;
}

void AchievementManager::DebugForceActive(Challenges id) {
  AchievementData* d = Find(id);
  if (!d) return;
  // Called for its side effect of loading the progress at the current tier; the answer is ignored,
  // so a record outside the pool can be made active too.
  d->WasEarned(currentTier);
  MakeActive(*d);
}

}  // namespace shamble

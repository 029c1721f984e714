/*
 * Decides when a giveaway is due and runs the popup that offers it. The static part keeps the
 * pending state in flag_ and in the save: RollDice sets it, and ShowGiveaway clears it and asks
 * PopupManager for the popup. In the popup, Start leads to Offer, which picks the gift; a gift
 * button starts a video whose callback reaches Paid, and both Paid and No end in Close. offered_
 * and closing_ are set once and never cleared, so a popup makes one offer and sends one report.
 */
#include "screens/popups/giveaway.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/random.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "progression/ports.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "screens/rewarded_video_port.h"

namespace shamble {

namespace {
// A fresh engine is a fresh start of the game: the in-memory pending flag of the one before is gone
// (a pending giveaway lives on in the save).
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] { Giveaway::ResetStatics(); });
  return true;
}();

void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void Giveaway::RewardObjects::SetAmount(int value) {
  if (engine::TextLabel* l = rewardAmount.get()) {
    char digits[engine::NumberFormat::kMaxN0];
    std::string text = "+";
    text.append(digits, engine::NumberFormat::N0(digits, sizeof digits, value, ","));
    l->setText(text);
    SetShown(l, true);
  }
  if (engine::GameObject* d = description.get()) d->SetActive(true);
  if (engine::GameObject* b = button.get()) b->SetActive(true);
}

void Giveaway::RewardObjects::Hide() {
  SetShown(rewardAmount.get(), false);
  if (engine::GameObject* d = description.get()) d->SetActive(false);
  if (engine::GameObject* b = button.get()) b->SetActive(false);
}

bool Giveaway::ShowGiveawayFlag() {
  // The memory flag answers first; the save answers after a restart, when flag_ is false again.
  if (flag_) return true;
  SaveManager* save = SaveManager::Instance();
  return save && save->GetBoolSaveData(kPendingKey, false);
}

void Giveaway::SetPending(bool on) {
  flag_ = on;
  // Written out at once, so that a restart right after the roll finds it. Without a SaveManager
  // the giveaway is pending in memory only.
  if (SaveManager* save = SaveManager::Instance()) {
    save->ForceSetSaveData(kPendingKey, on);
    save->SaveData();
  }
}

void Giveaway::RollDice(bool force) {
  if (ShowGiveawayFlag()) {
    // No new roll while one is pending, so giveaways do not pile up.
    flag_ = true;
    return;
  }
  const float r = engine::Random::value();
  // A roll of 0.2 makes a giveaway pending, 0.6 does so only when forced. Forcing skips the chance
  // but not the tutorial test.
  if (foundationPorts().screens->IsTutorialCompleted() && (r <= GiveawayChance || force)) SetPending(true);
}

void Giveaway::ShowGiveaway() {
  if (!ShowGiveawayFlag()) return;
  // Cleared before the popup is asked for, so one successful roll opens at most one popup.
  SetPending(false);
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowGiveaway();
}

void Giveaway::Start() {
  Offer();
}

void Giveaway::Offer() {
  if (offered_) return;
  offered_ = true;
  coinsReward.Hide();
  brainsReward.Hide();
  analyticsData.clear();
  SetData("Watched", "false");
  // Even odds: 0.7 offers coins, 0.3 offers brains.
  coins_ = engine::Random::value() >= 0.5f;
  amount_ =
      rewardedVideoPort().GetRewardAmountForZone(coins_ ? AdZones::GIVEAWAY_COINS : AdZones::GIVEAWAY_BRAINS);
  SetData("Reward", coins_ ? "Coins" : "Brains");
  SetData("Amount", std::to_string(amount_));
  (coins_ ? coinsReward : brainsReward).SetAmount(amount_);
}

// Replaces a value in place, so "Watched" keeps its first position when it changes from "false" to
// "true".
void Giveaway::SetData(const char* key, std::string value) {
  for (auto& [k, v] : analyticsData)
    if (k == key) {
      v = std::move(value);
      return;
    }
  analyticsData.emplace_back(key, std::move(value));
}

void Giveaway::FreeCoins() {
  if (closing_) return;
  // The popup may be gone by the time the video pays; the reference is then empty and the callback
  // does nothing.
  engine::Ref<Giveaway> self(this);
  rewardedVideoPort().ShowCoinMinerAd(AdZones::GIVEAWAY_COINS, [self](int amount) {
    if (Giveaway* g = self.get()) g->Paid(amount, true);
  });
}

void Giveaway::FreeBrains() {
  if (closing_) return;
  engine::Ref<Giveaway> self(this);
  rewardedVideoPort().ShowCoinMinerAd(AdZones::GIVEAWAY_BRAINS, [self](int amount) {
    if (Giveaway* g = self.get()) g->Paid(amount, false);
  });
}

void Giveaway::Paid(int amount, bool coins) {
  // Once the popup is closing, a late or repeated callback pays nothing more.
  if (closing_) return;
  if (SaveManager* save = SaveManager::Instance()) {
    save->IncrementIntSaveData(coins ? "Coins" : "BrainPowerups", amount);
    save->SaveData();
  }
  if (coins) foundationPorts().screens->onCoinPresentation(amount, engine::Vector3{0, 0, 0}, false);
  // Must come before Close, which sends analyticsData as it is then.
  SetData("Watched", "true");
  Close();
}

void Giveaway::No() {
  Close();
}

void Giveaway::Close() {
  if (closing_) return;
  closing_ = true;
  progressionPorts().services->TrackEvent("Giveaway", analyticsData);
  StartSequence(OutAndClose());
}

engine::Sequence Giveaway::OutAndClose() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("Out");
  // Gives the "Out" animation half a second of real time before the Dialog starts its own shrink.
  co_await engine::WaitRealSeconds(0.5);
  if (Dialog* d = GetComponent<Dialog>()) d->Close();
}

}  // namespace shamble

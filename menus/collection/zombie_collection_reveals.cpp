// The collection screen's reveals of the characters whose status changed during a run, one after
// the other, its place in the popup chain, and the hooks the tutorial binds to (fake coins, the
// popup reward, the chain's later steps).
#include "engine/core/log.h"
#include "field/acts/acts_data_object.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/save/save_manager.h"
#include "line/ports.h"
#include "menus/collection/character_information.h"
#include "menus/collection/collection_rules.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "menus/ports.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/ports.h"
#include "progression/stats/stats_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/widgets/value_roller.h"

namespace shamble {

// A linear search of displayCharacters. The list is emptied when the last reveal ends, not trimmed
// after each one, so a character already shown still counts as in presentation until then.
bool ZombieCollectionScreen::IsInPresentationMode(Characters c) const {
  for (Characters d : displayCharacters)
    if (d == c) return true;
  return false;
}

// The flag is the lock for the whole screen: while it is set, card taps, page changes and the play
// action return early, and Update skips its card refresh. RefreshCards lifts it.
void ZombieCollectionScreen::SetPresentationFlag(bool enable) {
  isInPresentation = enable;
  if (engine::GameObject* play = selectButtonEvent.get()) play->SetActive(!enable);
}

// Queues the characters to show, then lets events drive the pass. NextReveal shows one,
// CheckCompleteRefresh notices that its missions were updated, RevealEnded waits and raises the
// end event, and onNextButtonClicked moves on or closes the pass.
void ZombieCollectionScreen::StartReveal() {
  SetAllAnimationStates();
  SetPresentationFlag(true);
  displayCharacters.clear();
  StatsManager* stats = StatsManager::Current();
  // A named empty list gives the reference something that lives as long as the function when there
  // is no StatsManager.
  const std::vector<Characters> empty;
  const std::vector<Characters>& changed = stats ? stats->GetStatusChangedList() : empty;
  // In the order the cards were built.
  for (const auto& collection : CollectionsInOrder(collectionList))
    for (CharacterLifetimeFlowDataObject* m : collection->charactersInCollection) {
      // A character needs a model in selectionModelDict to be revealed. One held by two
      // collections is queued at the first of them and skipped at the second.
      if (!m || !ModelOf(m->_id) || IsInPresentationMode(m->_id)) continue;
      for (Characters c : changed)
        if (c == m->_id) displayCharacters.push_back(c);
    }
  for (Characters c : changed)
    if (!IsInPresentationMode(c))
      engine::Log::Warning(std::string("[ZombieCollectionScreen] ") + CharacterName(c) +
                           " changed but has no card; it is not revealed");
  // The saved current zombie joins the end of the queue even with an unchanged status, provided
  // the panel has progress to display for it.
  SaveManager* save = SaveManager::Instance();
  const int saved = save ? save->GetIntSaveData("CurrentZombie", 0) : 0;
  if (IsValidCharacter(saved)) {
    const Characters current = static_cast<Characters>(saved);
    ZombieScreenDataEvents* panel = dataEventScript.get();
    if (!IsInPresentationMode(current) && panel && panel->CheckForDisplayProgress(ModelOf(current)))
      displayCharacters.push_back(current);
    const ActsDataObject* acts = ActsDataObject::Load();
    // While the named tutorial runs, its zombie takes over the pass if it is queued, available and
    // not already current. A queue of three characters then shrinks to that one, and displayCount
    // below becomes 1.
    if (acts && !acts->tutorialForcePlayAsUnlocked.empty() &&
        foundationPorts().screens->OnTutorial(acts->tutorialForcePlayAsUnlocked) &&
        IsInPresentationMode(acts->tutorialZombieToUnlock) && acts->tutorialZombieToUnlock != current) {
      CharacterLifetimeFlowDataObject* f = stats ? stats->ExtraInfo(acts->tutorialZombieToUnlock) : nullptr;
      if (f && f->UnlockStatus() == ZombieStatus::AVAILABLE)
        displayCharacters = {acts->tutorialZombieToUnlock};
    }
  }
  // The pass counts the list it built: a changed character without a card is not waited for.
  displayCount = static_cast<int>(displayCharacters.size());
  displayIndex = 0;
  if (displayCount > 0) {
    EventManager::StartListening("CharacterUnlockPresentationEnded", this,
                                 &ZombieCollectionScreen::onNextButtonClicked);
    EventManager::StartListening("CharacterMissionUpdated", this,
                                 &ZombieCollectionScreen::CheckCompleteRefresh);
    revealListeners_ = true;
    StartSequence(NextReveal(false));
  } else {
    // Nothing to reveal: RefreshCards also clears the presentation flag set at the top, without
    // which the screen would stay locked.
    RefreshCards(false);
    StartSequence(ScrollToCurrent(-1, false));
  }
}

engine::Sequence ZombieCollectionScreen::NextReveal(bool waitLonger) {
  if (waitLonger)
    co_await engine::WaitRealSeconds(0.2);
  else
    co_await engine::EndOfFrame();
  // The list can be cleared during the wait, for example by OnDisable, so the index is checked
  // after it and not before.
  if (displayIndex >= static_cast<int>(displayCharacters.size())) co_return;
  DeactivateAllModels();
  savedZombie = displayCharacters[displayIndex];
  // Advanced before the selection, so that an end event raised while selecting would already see
  // the next index. SelectSavedZombie also saves the revealed character as the current zombie when
  // CanBeCurrent allows it.
  ++displayIndex;
  SelectSavedZombie();
}

void ZombieCollectionScreen::onNextButtonClicked() {
  // With two characters queued, displayIndex is 1 after the first reveal, so 1 < 2 starts another.
  // After the second it is 2 and the pass is closed below.
  if (!displayCharacters.empty() && displayIndex < displayCount) {
    StartSequence(NextReveal(false));
    return;
  }
  displayCharacters.clear();
  StopRevealListeners();
  RefreshCards(false);
  if (collectionList && collectionList->MoreThanOneCollection())
    linePorts().tutorial->TutorialEvent("Character Unlocked");
}

void ZombieCollectionScreen::StopRevealListeners() {
  EventManager::StopListening("CharacterUnlockPresentationEnded", this,
                              &ZombieCollectionScreen::onNextButtonClicked);
  EventManager::StopListening("CharacterMissionUpdated", this, &ZombieCollectionScreen::CheckCompleteRefresh);
  revealListeners_ = false;
}

// Handles CharacterUpgradeEnded for as long as the screen is enabled, and CharacterMissionUpdated
// during a reveal pass. If the selected card is one of the queued characters, the event marks the
// end of its reveal; otherwise it just refreshes the cards.
void ZombieCollectionScreen::CheckCompleteRefresh() {
  CharacterInformation* card = selectedCharacterInfo.get();
  if (card && IsInPresentationMode(card->CharacterID())) {
    StartSequence(RevealEnded());
    return;
  }
  RefreshCards(false);
  EventManager::StopListening("CharacterMissionUpdated", this, &ZombieCollectionScreen::CheckCompleteRefresh);
}

// Goes through the event instead of calling onNextButtonClicked directly, so if the screen is left
// during this second, its listener is already gone and the pass does not advance.
engine::Sequence ZombieCollectionScreen::RevealEnded() {
  co_await engine::WaitRealSeconds(1.0);
  EventManager::TriggerEvent("CharacterUnlockPresentationEnded");
}

// --- the popup chain's later steps (tutorial-bound) ---

void ZombieCollectionScreen::ShowDailyLogin() {
  menusPorts().extras->ShowDailyLoginPrompt();
}

void ZombieCollectionScreen::ShowStarterPack() {
  EventManager::TriggerEvent("CheckForSalesOffer");
}

void ZombieCollectionScreen::ShowZOTD() {
  EventManager::TriggerEvent("CheckForZombieCycle");
}

// --- fake coins and the popup reward ---

namespace {

// The price of a single item in the first shield tier, or 0 when the data object or its tiers are
// missing.
int BrainPrice() {
  const PickupDataObject* pickups = PickupDataObject::Load();
  return pickups && !pickups->ShieldTiers().empty() ? pickups->ShieldTiers()[0].costForOne : 0;
}

}  // namespace

// The cost attached to the first unfinished mission of the selected card, at its present upgrade
// level. With missions done, done, open it asks for the cost at index 2. Null entries are skipped
// but keep their index. The result is 0 with nothing selected or no mission open.
int ZombieCollectionScreen::LastUpgradeCost() {
  CharacterInformation* card = selectedCharacterInfo.get();
  CharacterLifetimeFlowDataObject* flow = card ? card->LifeTimeInfo() : nullptr;
  const std::vector<MissionData>* missions = flow ? flow->GetUpgradeConditions() : nullptr;
  if (!missions) return 0;
  for (int i = 0; i < static_cast<int>(missions->size()); ++i)
    if ((*missions)[i].mission && !(*missions)[i].mission->IsComplete())
      return flow->GetUpgradeCost(i, static_cast<int>(flow->UpgradeLevel()));
  return 0;
}

void ZombieCollectionScreen::GainCoinsForStoreTutorial() {
  FakeCoins(false);
}

void ZombieCollectionScreen::GainCoinsForUpgradeTutorial() {
  FakeCoins(true);
}

// A second call before the coins arrive replaces the amount and the kind but adds no second
// listener. Listening starts before the presentation, so an UpdateCurrency raised by it is caught.
void ZombieCollectionScreen::FakeCoins(bool upgrade) {
  fakeCoinsForUpgrade_ = upgrade;
  fakeCoinsAmount_ = upgrade ? LastUpgradeCost() : BrainPrice();
  if (!listeningFakeCoins_)
    EventManager::StartListening("UpdateCurrency", this, &ZombieCollectionScreen::OnFakeCoinsArrived);
  listeningFakeCoins_ = true;
  foundationPorts().screens->onCoinPresentation(fakeCoinsAmount_, engine::Vector3{0, 0, 0}, false);
}

void ZombieCollectionScreen::OnFakeCoinsArrived() {
  // One delivery per FakeCoins call: without this, each later currency update would add the amount
  // to the header again.
  EventManager::StopListening("UpdateCurrency", this, &ZombieCollectionScreen::OnFakeCoinsArrived);
  listeningFakeCoins_ = false;
  // The selection may have changed while the coins were flying, so the upgrade cost is read again
  // for the card selected now.
  if (fakeCoinsForUpgrade_) fakeCoinsAmount_ = LastUpgradeCost();
  engine::RectTransform* r = UIScreenManager::GetTransform("Header/CoinsContainer/Total Coins Container");
  // Only the header shows more; "Coins" stays as saved.
  if (auto* roller = r ? r->gameObject()->GetComponent<ValueRoller>() : nullptr)
    roller->setValue(roller->Value() + fakeCoinsAmount_);
}

// Picks between the same two prices as FakeCoins, but by asking whether the upgrade tutorial is
// running.
PopupReward ZombieCollectionScreen::GetPopupReward() {
  const bool upgrade = foundationPorts().screens->OnTutorial(upgradeTutorial);
  return {coinIcon.get(), upgrade ? LastUpgradeCost() : BrainPrice()};
}

}  // namespace shamble

// The collection screen's buying and upgrading: a character bought for coins or in the store, an
// upgrade mission paid, free or skipped by a video, and the move of a newly unlocked model.
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports.h"
#include "menus/collection/character_information.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/economy/cashier.h"
#include "progression/stats/stats_manager.h"

namespace shamble {

// Sends two events with the same character ID, one for the payment and one for its result.
void ZombieCollectionScreen::TrackPair(const char* first, const char* second, Characters c) {
  foundationPorts().services->TrackEvent(first, "ID", CharacterName(c));
  foundationPorts().services->TrackEvent(second, "ID", CharacterName(c));
}

void ZombieCollectionScreen::OnPurchaseZombie() {
  if (isInPresentation) return;
  CharacterInformation* card = selectedCharacterInfo.get();
  if (!card || card->IsPurchased()) return;
  // Checks the balance first; the money is taken only in ConfirmPurchase.
  if (Cashier::CanAfford(card->Cost(), true, true)) ConfirmPurchase(card);
}

void ZombieCollectionScreen::ConfirmPurchase(CharacterInformation* card) {
  // The payment comes first, and if it fails nothing else changes: no presentation, no unlock, no
  // tracking.
  if (!Cashier::MakePurchase(card->Cost())) return;
  savedZombie = card->CharacterID();
  SetPresentationFlag(true);
  // Taken before the purchase is recorded, because a refresh of the card during that step could
  // change it. A locked card has -1, so the panel receives 0, the level being unlocked.
  const int level = card->CharacterLevel();
  if (CharacterLifetimeFlowDataObject* flow = card->LifeTimeInfo()) flow->OnCharacterPurchased();
  if (ZombieScreenDataEvents* panel = dataEventScript.get())
    panel->RefreshUpgradeInfo(level + 1, missionIndexForUpgrade);
  TrackPair("ZombieBought", "ZombieUnlocked", card->CharacterID());
}

// Pays for one upgrade mission of the selected character and applies it. The mission's index is
// kept in missionIndexForUpgrade, from which Upgrade reads it.
void ZombieCollectionScreen::OnUpgradeZombie(int missionIndex) {
  if (isInPresentation) return;
  CharacterInformation* card = selectedCharacterInfo.get();
  CharacterLifetimeFlowDataObject* flow = card ? card->LifeTimeInfo() : nullptr;
  if (!flow) return;
  missionIndexForUpgrade = missionIndex;
  const int cost = flow->GetUpgradeCost(missionIndex, -1);
  // A mission without a cost goes straight to the upgrade, with no currency update and no
  // tracking.
  if (cost == 0) {
    Upgrade();
    return;
  }
  // Free only for the upgrade tutorial's own step: its last mission of the Civilian.
  const bool tutorialStep = foundationPorts().screens->OnTutorial(upgradeTutorial) &&
                            card->CharacterID() == Characters::Civilian &&
                            completedMissions + 1 == totalMissionCount;
  if (!tutorialStep && !Cashier::CanAfford(cost, true, true)) return;
  // The tutorial step short-circuits the test, so MakePurchase is not called and no coins are
  // spent.
  if (tutorialStep || Cashier::MakePurchase(flow->GetUpgradeCost(missionIndex, -1))) {
    EventManager::TriggerEvent("UpdateCurrency");
    Upgrade();
    TrackPair("ZombieUpgradeBought", "ZombieUpgraded", card->CharacterID());
  } else {
    missionIndexForUpgrade = -1;
  }
}

// The common end of paid, free and skipped missions. It takes no payment itself, so callers settle
// that first, and they must set missionIndexForUpgrade before calling.
void ZombieCollectionScreen::Upgrade() {
  CharacterInformation* card = selectedCharacterInfo.get();
  if (!card) return;
  SetPresentationFlag(true);
  // Read before the mission is recorded, for the same reason as in ConfirmPurchase; the panel gets
  // the level that follows it.
  const int level = card->CharacterLevel();
  if (CharacterLifetimeFlowDataObject* flow = card->LifeTimeInfo())
    flow->OnCharacterMissionSkipped(missionIndexForUpgrade);
  if (ZombieScreenDataEvents* panel = dataEventScript.get())
    panel->RefreshUpgradeInfo(level + 1, missionIndexForUpgrade);
}

// Completes the mission without asking for its cost, yet tracks it with the same two events as a
// paid upgrade.
void ZombieCollectionScreen::SkipUpgrade(int missionIndex) {
  CharacterInformation* card = selectedCharacterInfo.get();
  if (!card) return;
  missionIndexForUpgrade = missionIndex;
  Upgrade();
  TrackPair("ZombieUpgradeBought", "ZombieUpgraded", card->CharacterID());
}

void ZombieCollectionScreen::RefreshSelectedInfo() {
  CharacterInformation* card = selectedCharacterInfo.get();
  if (!card) return;
  savedZombie = card->CharacterID();
  card->RefreshInformation();
  // The large model gets only its data renewed. RefreshInformation would already swap the human
  // for the zombie, which the display animation does at its own moment.
  if (CharacterInformation* model = ModelOf(savedZombie)) model->RefreshData();
  SelectSavedZombie();
  // -1 stands for no mission pending.
  missionIndexForUpgrade = -1;
}

engine::Sequence ZombieCollectionScreen::PurchaseZombieThroughStore(Characters character) {
  co_await engine::WaitRealSeconds(0.2);
  StorePurchaseArrived(character);
}

// Takes one of two ways. On a visible screen the character is selected and a presentation sequence
// records the purchase; on a hidden one the purchase is recorded here at once and the model moved
// without a show.
void ZombieCollectionScreen::StorePurchaseArrived(Characters character) {
  if (gameObject()->activeInHierarchy()) {
    std::vector<engine::GameObject*> pages = Pages();
    // The first page's current position is stored as the starting position before the selection
    // changes.
    if (!pages.empty())
      if (auto* r = pages[0]->GetComponent<engine::RectTransform>()) startingX = r->anchoredPosition.x();
    DeactivateAllModels();
    savedZombie = character;
    SelectSavedZombie();
    // Hands the character to the sequence, which starts its work only after two waits.
    storeCharacter_ = character;
    StartSequence(StorePurchasePresentation());
    return;
  }
  StatsManager* stats = StatsManager::Current();
  // The statistics' record serves when the character has no card; a card's own record takes
  // precedence.
  CharacterLifetimeFlowDataObject* flow = stats ? stats->ExtraInfo(character) : nullptr;
  if (CharacterInformation* card = CardOf(character); card && card->LifeTimeInfo())
    flow = card->LifeTimeInfo();
  if (flow) flow->OnCharacterPurchased();
  savedZombie = character;
  TrackPair("ZombieBought", "ZombieUnlocked", character);
  MoveCharacterToUnlockedList();
}

engine::Sequence ZombieCollectionScreen::StorePurchasePresentation() {
  co_await engine::EndOfFrame();
  co_await engine::WaitRealSeconds(0.2);
  CharacterInformation* card = selectedCharacterInfo.get();
  // The selection may have changed during the waits, so the card is searched by character when the
  // selected one no longer matches.
  if (!card || card->CharacterID() != storeCharacter_) card = CardOf(storeCharacter_);
  if (!card) {
    engine::Log::Warning(std::string("[ZombieCollectionScreen] no card for the store's ") +
                         CharacterName(storeCharacter_));
    co_return;
  }
  // Set only once a card is found; the early exit above leaves the screen usable.
  SetPresentationFlag(true);
  // The panel is given the card's own level here, not the level after the purchase.
  const int level = card->CharacterLevel();
  if (CharacterLifetimeFlowDataObject* flow = card->LifeTimeInfo()) flow->OnCharacterPurchased();
  if (ZombieScreenDataEvents* panel = dataEventScript.get())
    panel->RefreshUpgradeInfo(level, missionIndexForUpgrade);
  TrackPair("ZombieBought", "ZombieUnlocked", card->CharacterID());
}

// Slides the model of savedZombie from the locked towards the unlocked container and changes its
// parent on arrival, so savedZombie must be set beforehand. Without the model or either container
// nothing moves and no event is sent.
void ZombieCollectionScreen::MoveCharacterToUnlockedList() {
  CharacterInformation* model = ModelOf(savedZombie);
  engine::GameObject* unlocked = unlockedModelContainer.get();
  engine::GameObject* locked = lockedModelContainer.get();
  if (!model || !unlocked || !locked) return;
  engine::GameObject* obj = model->gameObject();
  const engine::Vector3 world = unlocked->transform().position() - locked->transform().position();
  const engine::Vector3 offset = obj->transform().InverseTransformPoint(world);
  auto* rect = obj->GetComponent<engine::RectTransform>();
  const float width = rect ? rect->rectWidth() : 0;
  const float x = rect ? rect->anchoredPosition.x() : obj->transform().localPosition().x;
  // The target is the current x less the offset and half the width: x 100, offset 300 and width 80
  // give 100 - 300 - 40 = -240. The move ignores the time scale, so it also runs while the game is
  // paused.
  engine::Tween::MoveLocalX(obj, x - offset.x - width * 0.5f, 0.5f)
      .setDelay(0.5f)
      .setEase(engine::Ease::BackOut)
      .setIgnoreTimeScale(true)
      .setOnComplete(
          [self = engine::Ref<ZombieCollectionScreen>(this), m = engine::Ref<CharacterInformation>(model)] {
            // The move ends about a second after it was requested, so screen and model are held as
            // references and checked again here.
            ZombieCollectionScreen* s = self.get();
            CharacterInformation* mm = m.get();
            if (s && mm)
              if (engine::GameObject* to = s->unlockedModelContainer.get())
                mm->gameObject()->SetParent(to, true);
            // Sent even if the screen or model has gone, so listeners waiting for the end are not
            // left hanging. An upgrade display finishes with the same event.
            EventManager::TriggerEvent("CharacterAnimationsEnded");
          });
}

}  // namespace shamble

/*
 * Fills the detail panel from one selected character card. SetSelectedInformation stores the card
 * and its lifetime record, puts the shared containers back to a known state, then takes the owned
 * or the not-owned path by the card's status. Rows whose mission finished since the panel last
 * drew it start a bar animation and queue a done mark, and everything else is drawn at its final
 * state at once. RefreshUpgradeInfo and RefreshCostStrings later redraw parts of the same panel
 * from the stored card and record, so they do nothing until a card has been selected. Several
 * paths also clear the collection screen's presentation flag once nothing is left to animate.
 */
#include "menus/collection/zombie_screen_data_events.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/language_data.h"
#include "menus/collection/character_information.h"
#include "menus/collection/collection_rules.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/ports.h"
#include "menus/skip/skip_upgrade.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/economy/cashier.h"

namespace shamble {

namespace {

// Accepts a null parent, so lookups can be chained on authored references that may be unset; a
// missing piece then comes out as null instead of crashing.
engine::GameObject* Child(engine::GameObject* g, const char* path) {
  return g ? engine::UiLookup::Find(g, path) : nullptr;
}

engine::TextLabel* LabelAt(engine::GameObject* g, const char* path) {
  engine::GameObject* c = Child(g, path);
  return c ? c->GetComponent<engine::TextLabel>() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.get()) o->SetActive(on);
}

// Changes only the horizontal size and keeps the height. A null object, or one without a
// RectTransform, is ignored.
void SetWidth(engine::GameObject* g, float w) {
  if (auto* r = g ? g->GetComponent<engine::RectTransform>() : nullptr)
    r->sizeDelta = engine::Vector2{w, r->sizeDelta.y()};
}

// Gives 0 for a missing object, so a fill computed from a missing bar is 0 wide.
float WidthOf(engine::GameObject* g) {
  auto* r = g ? g->GetComponent<engine::RectTransform>() : nullptr;
  return r ? r->rectWidth() : 0;
}

void SetText(const engine::Ref<engine::TextLabel>& l, const std::string& text) {
  if (engine::TextLabel* label = l.get()) label->setText(text);
}

void SetNumber(const engine::Ref<engine::TextLabel>& l, int n) {
  if (engine::TextLabel* label = l.get()) label->setNumberN0(n);
}

// Levels 1 to 3 are the ones with upgrade missions to show. LEVEL_4 falls outside and is drawn as
// fully upgraded, and so do values below 1.
bool InUpgradeRange(ZombieUpgradeLevel l) {
  const int i = static_cast<int>(l);
  return i >= 1 && i <= 3;
}

}  // namespace

// The labels found here by path are not authored fields, so the texts that use them stay untouched
// until Awake has run. The board is looked for first as a child of this object, then under
// "DataPanel".
void ZombieScreenDataEvents::Awake() {
  engine::GameObject* board = gameObject()->FindChild("WoodenBoard");
  if (!board) board = Child(gameObject(), "DataPanel/WoodenBoard");
  _infoBox = board;
  selectText = LabelAt(selectButton.get(), "ButtonImage/ButtonText");
  costText = LabelAt(costContainer.get(), "SkipCost");
  nameText = LabelAt(board, "ZombieName");
  // These two listeners last from Awake to OnDestroy, so they also hear events while the panel is
  // hidden. The per-character upgrade event is handled apart, because its name changes with the
  // selection.
  EventManager::StartListening("CharacterAnimationsEnded", this, &ZombieScreenDataEvents::SlamStars);
  EventManager::StartListening("PlayConfetti", this, &ZombieScreenDataEvents::PlayConfetti);
}

void ZombieScreenDataEvents::OnDestroy() {
  EventManager::StopListening("CharacterAnimationsEnded", this, &ZombieScreenDataEvents::SlamStars);
  EventManager::StopListening("PlayConfetti", this, &ZombieScreenDataEvents::PlayConfetti);
  StopListeningToUpgradeEvent();
}

void ZombieScreenDataEvents::OnEnable() {
  if (SkipUpgradeOffer* offer = skipUpgradeOffer.get()) offer->RollForSkipUnlockable(false);
}

void ZombieScreenDataEvents::OnDisable() {
  // The offer reports and drops itself as the screen hides (its own component on this object).
  StopListeningToUpgradeEvent();
}

// The event name is kept in upgradeEvent_ because unhooking needs the very name that was hooked.
// An empty name means nothing is hooked, which makes a second call harmless, such as OnDisable
// followed by OnDestroy.
void ZombieScreenDataEvents::StopListeningToUpgradeEvent() {
  if (!upgradeEvent_.empty())
    EventManager::StopListening(upgradeEvent_, this, &ZombieScreenDataEvents::DisplayAnimation);
  upgradeEvent_.clear();
}

void ZombieScreenDataEvents::HideSkipButton() {
  if (SkipUpgradeOffer* offer = skipUpgradeOffer.get()) offer->HideSkipButton();
}

ZombieCollectionScreen* ZombieScreenDataEvents::Screen() const {
  return GetComponent<ZombieCollectionScreen>();
}

// Returns null for a row outside missionControls or a row without the label; SetPrice accepts that
// null, so callers need not check.
engine::TextLabel* ZombieScreenDataEvents::RowPrice(int row) const {
  if (row < 0 || row >= static_cast<int>(missionControls.size())) return nullptr;
  return LabelAt(missionControls[row].get(), "ProgressBar/SkipButton/SkipCost");
}

// Writes the number first, so the price is right even when there is no GameManager to supply the
// two looks. Font asset and material are switched as a pair, since a text material belongs to its
// font's atlas, and the mesh is rebuilt at once instead of waiting for the label's next update.
void ZombieScreenDataEvents::SetPrice(engine::TextLabel* label, int price) {
  if (!label) return;
  label->setNumberN0(price);
  GameManager* hub = GameManager::Instance();
  if (!hub) return;
  const bool afford = Cashier::CanAfford(price, false, false);
  label->setFontAsset(afford ? hub->affordTextAsset : hub->cannotAffordTextAsset);
  label->setMaterial(afford ? hub->affordTextMaterial : hub->cannotAffordTextMaterial);
  label->ForceMeshUpdate();
}

// The plural form of the name depends on the remaining count, and the count goes in as text
// already formatted. With progress exactly 0 the sentence is passed through RemoveMore, as nothing
// has been collected yet for "more" to refer to.
std::string ZombieScreenDataEvents::UnlockSentence(const std::string& humanName, int remaining,
                                                   float progress) {
  char digits[engine::NumberFormat::kMaxN0];
  engine::NumberFormat::N0(digits, sizeof digits, static_cast<std::int64_t>(remaining));
  std::string text = LanguageData::GetLocalizedString(
      "UNLOCK_TEXT", {CollectionRules::PluralName(humanName, remaining), std::string(digits)});
  if (progress == 0.0f) text = CollectionRules::RemoveMore(std::move(text));
  return text;
}

// Drops the previous character's event before hooking the new one, so at most one upgrade event is
// hooked at a time and an upgrade of a character no longer selected does not reach
// DisplayAnimation.
void ZombieScreenDataEvents::ListenToUpgradeEvent(CharacterInformation* info) {
  StopListeningToUpgradeEvent();
  upgradeEvent_ = info->EnumName() + "Upgraded";
  EventManager::StartListening(upgradeEvent_, this, &ZombieScreenDataEvents::DisplayAnimation);
}

// The second parameter is ignored: whether something animates is decided by the mission and
// presentation state. A null card returns before anything changes, leaving the former selection in
// place.
void ZombieScreenDataEvents::SetSelectedInformation(CharacterInformation* info, bool) {
  if (!info) return;
  ListenToUpgradeEvent(info);
  char_info = info;
  // Every container is switched on and fullyUpgraded off before the fill, so nothing hidden for
  // the previous character carries over. FillOwned and FillNotOwned count on this and mostly hide
  // what does not apply.
  for (auto* g :
       {&unlockMissionContainer, &upgradeContainer, &notFullyUpgraded, &nextPPContainer, &costContainer})
    Show(*g, true);
  Show(fullyUpgraded, false);
  // This name stands for a character not owned; FillOwned replaces it with DisplayName.
  SetText(nameText, info->DisplayNameHuman());
  SetText(lockedDescriptionText, info->GetAbilityInformation());
  SetText(unlockedDescriptionText, info->GetAbilityInformation());
  SetText(flavorText, info->Description());
  selectedCharacterInfo = info->LifeTimeInfo();
  CollectionListDataObject* list = ProgressionRecords::Get().Collections();
  collectionData = list ? list->GetCollectionDataObject(info->CharacterID()) : nullptr;
  CollectionMinerPort& miner = *menusPorts().miner;
  // The coin-miner button needs mining to be possible and more than one collection, plus either an
  // unlocked character in this character's collection or a mining run that is under way or
  // finished. A running hunt therefore keeps the button reachable even from a collection with
  // nothing unlocked.
  const bool hunt =
      miner.CanMine() && list && list->MoreThanOneCollection() &&
      ((collectionData && collectionData->GetUnlockCount() > 0) || miner.IsMining() || miner.IsFinished());
  Show(treasureHuntButton, hunt);
  if (auto* r = selectButton ? selectButton->GetComponent<engine::RectTransform>() : nullptr)
    r->anchoredPosition = engine::Vector2{hunt ? 64.0f : 0.0f, r->anchoredPosition.y()};
  isUnlocking = false;
  HideSkipButton();
  if (info->Status() == ZombieStatus::AVAILABLE)
    FillOwned();
  else
    FillNotOwned();
  SetText(selectText, LanguageData::GetLocalizedString("PARTY"));
  SetTreasureHuntBoard();
}

// Draws one mission row in one of three ways: the offered mission, a settled row, or a row that
// has just finished and must animate. Callers clear queuedMarks_ beforehand and call
// StartDoneMarks afterwards if anything was queued. priced is only ever set to true here, so one
// variable can gather the result over several rows.
void ZombieScreenDataEvents::FillMissionRow(int i, CharacterMissionDataObject& m, bool withPrices,
                                            bool& priced) {
  if (i < 0 || i >= static_cast<int>(missionControls.size())) return;
  engine::GameObject* row = missionControls[i].get();
  if (!row) return;
  row->SetActive(true);
  if (engine::GameObject* skip = Child(row, "ProgressBar/SkipButton")) skip->SetActive(!m.IsComplete());
  SkipUpgradeOffer* offer = skipUpgradeOffer.get();
  // The offer is matched by address, so it must point at the same mission object the record holds.
  // Returning early means this row sets no price, leaves priced alone and queues no mark.
  if (offer && offer->skippableMission.get() == &m) {
    // The offered mission: the skip button over the row, the rest of the row as it was.
    offer->FillMissionRow(*row, i, &m);
    if (i < static_cast<int>(missionTexts.size())) SetText(missionTexts[i], m.GetMissionDescriptiveText());
    return;
  }
  engine::GameObject* bar = Child(row, "ProgressBar");
  engine::GameObject* mask = Child(row, "ProgressBar/Mask");
  engine::GameObject* done = Child(row, "Done_Image");
  // The fill is the bar's width times the progress: a 200 wide bar at 0.25 gets a 50 wide mask.
  const float target = WidthOf(bar) * m.GetMissionProgress();
  // Settled means unfinished, or finished and already shown as such. Only the remaining case,
  // finished but not yet shown, goes to the animated branch.
  if (!m.IsComplete() || m.IsComplete_UI()) {
    if (!m.IsComplete() && withPrices && selectedCharacterInfo) {
      SetPrice(RowPrice(i), selectedCharacterInfo->GetUpgradeCost(
                                i, static_cast<int>(selectedCharacterInfo->UpgradeLevel())));
      priced = true;
    }
    if (done) done->SetActive(m.IsComplete());
    SetWidth(mask, target);
  } else {
    // The flag is set before the animation starts, not when it ends, so a second fill in the
    // meantime takes the settled branch and the animation is not started twice.
    m.IsComplete_UI(true);
    // The mark is queued, not shown, so that all marks of one fill can be presented together by
    // StartDoneMarks.
    if (done) queuedMarks_.push_back(done);
    if (mask)
      StartSequence(AnimateProgressbar(mask->GetComponent<engine::RectTransform>(), 0, target,
                                       engine::Time::realtimeSinceStartup()));
  }
  if (i < static_cast<int>(missionTexts.size())) SetText(missionTexts[i], m.GetMissionDescriptiveText());
}

// Puts the sign's centre half its own width left of the box's anchored position, then shifts it
// right by half the box's width for values up to 9, whose text is narrower. With the box at 100
// and 60 wide and a sign 20 wide, 12 points give x = 90 and 7 points give x = 120.
void ZombieScreenDataEvents::PlaceSign() {
  engine::RectTransform* box = partyPointsTransform.get();
  engine::RectTransform* sign = partyPointsX.get();
  CharacterInformation* info = char_info.get();
  if (!box || !sign || !info) return;
  float x = box->anchoredPosition.x() - 0.5f * sign->rectWidth();
  if (info->PartyPoints() <= 9) x += 0.5f * box->rectWidth();
  sign->anchoredPosition = engine::Vector2{x, sign->anchoredPosition.y()};
}

// Without animation the box is simply shown at full size. With it, the box starts at scale 0,
// grows back in 0.3 s of unscaled time, so a paused game does not stall it, and AnimateMissions is
// started.
void ZombieScreenDataEvents::SetPartyPoints(bool animate) {
  CharacterInformation* info = char_info.get();
  engine::GameObject* box = partyPointContainer.get();
  if (!info) return;
  if (box) {
    box->transform().setLocalScale(animate ? engine::Vector3{0, 0, 0} : engine::Vector3{1, 1, 1});
    box->SetActive(true);
  }
  SetNumber(partyPointsText, info->PartyPoints());
  // A value of -1 means there is no next level to advertise. In that case the container is hidden
  // only when not animating; an animated call leaves it as it is.
  if (info->NextLevelPartyPoints() != -1) {
    Show(nextPPContainer, true);
    PlaceSign();
    SetNumber(rewardPartyPointsText, info->NextLevelPartyPoints());
  } else if (!animate) {
    Show(nextPPContainer, false);
  }
  if (!animate) return;
  if (box) engine::Tween::Scale(box, {1, 1, 1}, 0.3f).setEase(engine::Ease::BackOut).setIgnoreTimeScale(true);
  StartSequence(AnimateMissions());
}

// Relies on char_info having just been set, as SetSelectedInformation does; the card is used
// without a null check.
void ZombieScreenDataEvents::FillOwned() {
  CharacterInformation* info = char_info.get();
  SetText(nameText, info->DisplayName());
  Show(unlockContainer, false);
  Show(starterPackContainer, false);
  Show(unlockMissionContainer, false);
  if (engine::TextLabel* l = unlockedDescriptionText.get()) l->gameObject()->SetActive(true);
  if (engine::TextLabel* l = lockedDescriptionText.get()) l->gameObject()->SetActive(false);
  Show(partyPointContainer, true);
  SetPartyPoints(false);
  // A card without a lifetime record is treated as LEVEL_4, so it gets the fully upgraded look and
  // the mission code below never touches the missing record.
  const ZombieUpgradeLevel level =
      selectedCharacterInfo ? selectedCharacterInfo->UpgradeLevel() : ZombieUpgradeLevel::LEVEL_4;
  if (InUpgradeRange(level)) {
    queuedMarks_.clear();
    bool priced = false;
    if (const std::vector<MissionData>* missions = selectedCharacterInfo->GetUpgradeConditions())
      for (int i = 0; i < static_cast<int>(missions->size()); ++i)
        if ((*missions)[i].mission) FillMissionRow(i, *(*missions)[i].mission, true, priced);
    if (!queuedMarks_.empty()) StartDoneMarks();
    // Has to follow the loop, because FillMissionRow activates the rows it fills. LEVEL_1 shows no
    // third row.
    if (level == ZombieUpgradeLevel::LEVEL_1 && missionControls.size() > 2) Show(missionControls[2], false);
    ZombieCollectionScreen* screen = Screen();
    // A priced row means a mission is still open, so no upgrade is about to play and the flag can
    // be cleared. A character still waiting for its reveal keeps it.
    if (priced && screen && !screen->IsInPresentationMode(info->CharacterID()))
      screen->SetPresentationFlag(false);
  } else if (level == ZombieUpgradeLevel::LEVEL_4) {
    Show(upgradeContainer, true);
    Show(nextPPContainer, false);
    Show(notFullyUpgraded, false);
    Show(fullyUpgraded, true);
  }
  for (int i = 0; i < static_cast<int>(levelStars.size()); ++i)
    if (engine::GameObject* star = levelStars[i].get()) {
      // FillNotOwned hides the frames, so they are brought back here before the stars are set. A
      // character at level 2 lights stars 0 and 1 and leaves the others dark inside their frames.
      if (engine::GameObject* frame = star->parent()) frame->SetActive(true);
      star->SetActive(i < info->CharacterLevel());
    }
}

// Like FillOwned, uses the stored card unchecked. A starter-pack character gets the pack's
// purchase button in place of the unlock missions.
void ZombieScreenDataEvents::FillNotOwned() {
  CharacterInformation* info = char_info.get();
  for (auto& star : levelStars)
    if (engine::GameObject* s = star.get())
      if (engine::GameObject* frame = s->parent()) frame->SetActive(false);
  Show(upgradeContainer, false);
  const bool pack = collectionData && collectionData->starterPackCollection;
  Show(starterPackContainer, pack);
  Show(unlockMissionContainer, !pack);
  Show(unlockContainer, !pack);
  if (pack)
    for (const StarterPackOffer& offer : menusPorts().extras->GetAvailableOffers()) {
      if (!offer.starterPack) continue;
      for (Characters z : offer.zombies) {
        if (z != info->CharacterID()) continue;
        if (std::optional<int> n = CollectionRules::StarterPackNumber(offer.productId))
          packNumber = *n;
        else
          engine::Log::Warning("[ZombieScreenDataEvents] the starter pack \"" + offer.productId +
                               "\" carries no pack number before its last character");
        if (engine::TextLabel* label = LabelAt(starterPackContainer.get(), "PurchaseButton/PurchaseText"))
          label->setText(LanguageData::GetLocalizedString(
              "PURCHASE_STARTERPACK", {LanguageData::GetLocalizedString(offer.displayNameKey)}));
        // Leaves only the loop over this offer's characters; later offers are still looked at, so
        // if several contain the character, the last one sets the button's text.
        break;
      }
    }
  if (engine::TextLabel* l = unlockedDescriptionText.get()) l->gameObject()->SetActive(false);
  if (engine::TextLabel* l = lockedDescriptionText.get()) l->gameObject()->SetActive(true);
  Show(partyPointContainer, false);
  SetNumber(partyPointsText, info->PartyPoints());
  PlaceSign();
  SetNumber(rewardPartyPointsText, info->NextLevelPartyPoints());
  const float p = selectedCharacterInfo ? selectedCharacterInfo->GetUnlockProgress() : 0.0f;
  const int remaining = selectedCharacterInfo ? selectedCharacterInfo->GetUnlockRemaining() : 0;
  SetText(unlockText, UnlockSentence(info->DisplayNameHuman(), remaining, p));
  ZombieCollectionScreen* screen = Screen();
  // Full progress alone does not start the unlock presentation; the screen must also hold this
  // character in its presentation mode. Otherwise the bar is drawn still, with its done mark at
  // full progress.
  if (p >= 1 && screen && screen->IsInPresentationMode(info->CharacterID())) {
    StartUnlockPresentation();
    Show(starterPackContainer, false);
  } else {
    if (engine::GameObject* done = Child(unlockProgressBar.get(), "Done_Image")) done->SetActive(p >= 1);
    Show(unlockContainer, true);
    SetWidth(Child(unlockProgressBar.get(), "Mask"), WidthOf(unlockProgressBar.get()) * p);
  }
  SetPrice(costText.get(), info->Cost());
  // Once progress reaches 1 there is nothing left to pay for, so the price goes.
  Show(costContainer, p < 1);
}

// Redraws after progress on a single mission. Level 0 stands for the unlock of a character not yet
// owned, 1 to 3 for the upgrade missions of that level, and other values change nothing beyond
// hiding the skip button and resetting isUnlocking.
void ZombieScreenDataEvents::RefreshUpgradeInfo(int level, int missionIndex) {
  HideSkipButton();
  isUnlocking = false;
  ZombieCollectionScreen* screen = Screen();
  CharacterInformation* info = char_info.get();
  if (!info || !selectedCharacterInfo) return;
  if (level == 0) {
    const float p = selectedCharacterInfo->GetUnlockProgress();
    if (p >= 1) {
      StartUnlockPresentation();
      return;
    }
    Show(unlockContainer, true);
    if (engine::GameObject* done = Child(unlockProgressBar.get(), "Done_Image")) done->SetActive(false);
    SetWidth(Child(unlockProgressBar.get(), "Mask"), WidthOf(unlockProgressBar.get()) * p);
    if (screen) screen->SetPresentationFlag(false);
    return;
  }
  if (level < 1 || level > 3) return;
  // Asks for the conditions of the level passed in, not of the record's current level, which may
  // differ from it.
  const std::vector<MissionData>* missions =
      selectedCharacterInfo->GetUpgradeConditionsForLevel(static_cast<ZombieUpgradeLevel>(level));
  queuedMarks_.clear();
  // Starts true only if there is a mission list, so a missing list counts as unfinished and the
  // flag is cleared below.
  bool all = missions != nullptr, priced = false;
  if (missions)
    for (int i = 0; i < static_cast<int>(missions->size()); ++i) {
      CharacterMissionDataObject* m = (*missions)[i].mission.get();
      if (!m) continue;
      // Only the row that changed is redrawn, without a price, while the completion check covers
      // every mission. With missions 0 and 1 finished and 2 open, a call for row 1 animates that
      // row and all ends up false.
      if (i == missionIndex) FillMissionRow(i, *m, false, priced);
      if (!m->IsComplete()) all = false;
    }
  // Read before StartDoneMarks, so the test at the end does not depend on what that call does to
  // the queue.
  const bool animated = !queuedMarks_.empty();
  if (animated) StartDoneMarks();
  if (level == 1 && missionControls.size() > 2) Show(missionControls[2], false);
  // With the whole level finished the flag is left set, since the upgrade is still to be
  // presented.
  if (all) return;
  // A finished mission's done marks end in CheckForUnlockOrUpgrade, which clears the flag; nothing
  // raises "ZombiePresentationEnded", so nothing listens to it.
  if (!animated && screen) screen->SetPresentationFlag(false);
}

// The panel is settled first because the board's state is read from it. The board is scaled to
// zero instead of being deactivated, so it disappears while its object and components stay active.
void ZombieScreenDataEvents::SetTreasureHuntBoard() {
  CollectionMinerPort& miner = *menusPorts().miner;
  CharacterInformation* info = char_info.get();
  if (engine::GameObject* panel = treasureHuntPanel.get())
    panel->SetActive((miner.IsMining() || miner.IsFinished()) && info &&
                     miner.IsCharacterMining(info->CharacterID()));
  if (engine::GameObject* board = woodenPanel.get()) {
    const bool hunting = treasureHuntPanel && treasureHuntPanel->activeSelf();
    board->transform().setLocalScale(hunting ? engine::Vector3{0, 0, 0} : engine::Vector3{1, 1, 1});
  }
}

// Recolours and rewrites the prices without a full refill, for instance after the balance changes.
// No mission bar, mark or text is touched, so it cannot start an animation. The loop is bounded by
// both the missions and the rows, as either list may be longer.
void ZombieScreenDataEvents::RefreshCostStrings() {
  CharacterInformation* info = char_info.get();
  if (!info) return;
  if (info->Status() != ZombieStatus::AVAILABLE) {
    SetPrice(costText.get(), info->Cost());
    return;
  }
  if (!selectedCharacterInfo || !InUpgradeRange(selectedCharacterInfo->UpgradeLevel())) return;
  if (const std::vector<MissionData>* missions = selectedCharacterInfo->GetUpgradeConditions())
    for (int i = 0; i < static_cast<int>(missions->size()) && i < static_cast<int>(missionControls.size());
         ++i) {
      CharacterMissionDataObject* m = (*missions)[i].mission.get();
      if (!m || m->IsComplete()) continue;
      if (engine::GameObject* skip = Child(missionControls[i].get(), "ProgressBar/SkipButton"))
        skip->SetActive(true);
      SetPrice(RowPrice(i), selectedCharacterInfo->GetUpgradeCost(
                                i, static_cast<int>(selectedCharacterInfo->UpgradeLevel())));
    }
  if (selectedCharacterInfo->UpgradeLevel() == ZombieUpgradeLevel::LEVEL_1 && missionControls.size() > 2)
    Show(missionControls[2], false);
}

// Tells whether an owned character has a finished mission not yet shown as finished, the same
// condition that makes FillMissionRow animate. It only reads the flags, so asking does not use up
// the animation.
bool ZombieScreenDataEvents::CheckForDisplayProgress(CharacterInformation* info) {
  if (!info || info->Status() != ZombieStatus::AVAILABLE) return false;
  CharacterLifetimeFlowDataObject* flow = info->LifeTimeInfo();
  if (!flow || !InUpgradeRange(flow->UpgradeLevel())) return false;
  if (const std::vector<MissionData>* missions = flow->GetUpgradeConditions())
    for (const MissionData& m : *missions)
      if (m.mission && m.mission->IsComplete() && !m.mission->IsComplete_UI()) return true;
  return false;
}

}  // namespace shamble

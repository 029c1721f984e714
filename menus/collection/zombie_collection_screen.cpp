/*
 * Builds one page per collection, with a card and a separate model for each character, and runs
 * selection, paging and the saved current zombie on top of them. The pages are built once on Awake
 * or the first OnEnable; each OnEnable then starts a reveal pass or refreshes the cards and
 * scrolls to a character. Selections share one path: the caller turns the models off, sets
 * savedZombie and calls SelectSavedZombie, which finds the card, slides to its page, shows its
 * model and fills the panel. The isInPresentation flag blocks taps, paging and play during
 * reveals.
 */
#include "menus/collection/zombie_collection_screen.h"

#include <cmath>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/presentation/audio.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_lookup.h"
#include "field/acts/acts_data_object.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "line/ports.h"
#include "menus/collection/character_information.h"
#include "menus/collection/collection_rules.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "menus/ports.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/ports.h"
#include "progression/stats/stats_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/widgets/clickable_item.h"

namespace shamble {

namespace {

void DestroyChildren(engine::GameObject* g) {
  if (!g) return;
  for (engine::GameObject* ch : g->children()) engine::Object::Destroy(ch);
}

bool TutorialCompleted() {
  return foundationPorts().screens->IsTutorialCompleted();
}

void TutorialEvent(const char* name) {
  linePorts().tutorial->TutorialEvent(name);
}

}  // namespace

// --- creation ---

void ZombieCollectionScreen::Awake() {
  instance = this;
  Initialize();
}

// Reached from both Awake and OnEnable, so the flag keeps the listeners, tweens and pages from
// being set up twice. The UnlockCharacterPosition listener registered here survives OnDisable and
// is removed in OnDestroy.
void ZombieCollectionScreen::Initialize() {
  if (_initialized) return;
  _initialized = true;
  if (!characterObject) characterObject = CharactersDataObject::Load();
  collectionList = ProgressionRecords::Get().Collections();
  displayCharacters.clear();
  if (engine::GameObject* h = handler.get())
    if (auto* click = h->GetComponent<ClickableItem>()) click->SetEnabled(false);
  dataEventScript = GetComponent<ZombieScreenDataEvents>();
  if (!GetComponent<engine::AudioSource>()) gameObject()->AddComponent<engine::AudioSource>();
  // Lets the character sounds play even while the audio listener is paused.
  if (auto* source = GetComponent<engine::AudioSource>()) source->setIgnoreListenerPause(true);
  // Needs characterObject and collectionList from above: without the roster every member would be
  // skipped, and without the list there are no pages to build.
  BuildPages();
  // The purchase matters just until it has happened, so the listener is registered only if the
  // pack is not bought. The flag tells RefreshCollection and OnDestroy whether there is one to
  // remove.
  if (!StarterPackBought()) {
    EventManager::StartListening("StarterPackPurchased", this, &ZombieCollectionScreen::RefreshCollection);
    listeningStarterPack_ = true;
  }
  EventManager::StartListening("UnlockCharacterPosition", this,
                               &ZombieCollectionScreen::MoveCharacterToUnlockedList);
  // Each arrow drifts 12 units outwards over half a second and repeats, ignoring the time scale so
  // that it also moves in a paused game. Both arrows must carry a RectTransform.
  if (engine::GameObject* left = leftArrow.get())
    engine::Tween::MoveLocalX(left, left->GetComponent<engine::RectTransform>()->anchoredPosition.x() - 12,
                              0.5f)
        .setLoops(-1, true)
        .setIgnoreTimeScale(true);
  if (engine::GameObject* right = rightArrow.get())
    engine::Tween::MoveLocalX(right, right->GetComponent<engine::RectTransform>()->anchoredPosition.x() + 12,
                              0.5f)
        .setLoops(-1, true)
        .setIgnoreTimeScale(true);
}

// Throws away all cards and models and builds them again from the collections. Without a content
// holder it returns before touching anything, so the old state stays whole.
void ZombieCollectionScreen::BuildPages() {
  engine::RectTransform* content = contentHolder.get();
  if (!content) return;
  selectionModelDict.clear();
  DestroyChildren(unlockedModelContainer.get());
  DestroyChildren(lockedModelContainer.get());
  DestroyChildren(content->gameObject());
  // These refer to objects destroyed just above. Clearing them also makes the next selection
  // scroll to its page and write the collection name again, since both steps are skipped when page
  // or collection are unchanged.
  selectedCharacterInfo.reset();
  currentCollectionHolder.reset();
  selectedCollectionInfo = nullptr;
  engine::RectTransform* view = scrollView.get();
  // A page is as wide as the visible scroll area, so one page fills the view; the content's own
  // width stands in when there is no scroll view.
  const float pageWidth = view ? view->rectWidth() : content->rectWidth();
  const bool packBought = StarterPackBought();
  float width = 0;
  int placed = 0;
  const int zombieUi = engine::LayerMask::NameToLayer("ZombieUI");
  for (const auto& collection : CollectionsInOrder(collectionList)) {
    width += pageWidth;
    engine::GameObject* page = engine::Templates::Instantiate(pageTemplate, content->gameObject());
    if (!page) continue;
    page->setName(collection->name);
    if (auto* r = page->GetComponent<engine::RectTransform>()) {
      // Anchored to the left edge and stretched over the full height, with the pivot on the left,
      // so anchoredPosition.x is the page's left edge. SelectSavedZombie relies on that for its
      // scroll target.
      r->anchorMin = engine::Vector2{0, 0};
      r->anchorMax = engine::Vector2{0, 1};
      r->pivot = engine::Vector2{0, 0.5f};
      r->sizeDelta = engine::Vector2{pageWidth, 0};
      // Uses the count of kept pages, so a dropped page leaves no gap. At a page width of 1000,
      // with the second of three collections empty, the third page lands at x 1000.
      r->anchoredPosition = engine::Vector2{pageWidth * static_cast<float>(placed), 0};
      r->setLocalScale({1, 1, 1});
    }
    if (engine::GameObject* towel = page->FindChild("Towel")) {
      if (auto* r = towel->GetComponent<engine::RectTransform>())
        r->sizeDelta = engine::Vector2{pageWidth, r->sizeDelta.y()};
      if (auto* img = towel->GetComponent<engine::Image>()) img->setMaterial(collection->towelMaterial);
    }
    engine::GameObject* row = page->FindChild("Collection");
    if (row) {
      if (auto* r = row->GetComponent<engine::RectTransform>()) {
        r->sizeDelta = engine::Vector2{pageWidth, r->sizeDelta.y()};
        r->setLocalScale({1, 1, 1});
      }
      auto* layout = row->GetComponent<engine::HorizontalLayoutGroup>();
      if (!layout) layout = row->AddComponent<engine::HorizontalLayoutGroup>();
      layout->childAlignment = engine::TextAlign::Center;
      layout->controlChildWidth = layout->controlChildHeight = false;
      // A tenth of the page width on each side, cut to a whole number: a width of 375 gives 37.
      const float inset = static_cast<float>(static_cast<int>(pageWidth * 0.1f));
      layout->padding.left = layout->padding.right = inset;
      layout->MarkDirty();
    }
    // Both count the cards made, not the members, so skipped members leave no hole in the
    // positions, which start at 1.
    int position = 1, cards = 0;
    for (CharacterLifetimeFlowDataObject* member : collection->charactersInCollection) {
      if (!member) continue;
      const Characters c = member->_id;
      const CharacterVars* vars = characterObject ? characterObject->Vars(c) : nullptr;
      if (!vars) {
        engine::Log::Warning("[ZombieCollectionScreen] " + collection->name + " holds " + member->name +
                             ", which is not in the roster; it gets no card");
        continue;
      }
      // A character disabled in the roster gets a card only in a starter pack collection, and only
      // once the pack is bought. This is why the purchase triggers a full rebuild.
      if (!vars->enabled && !(collection->starterPackCollection && packBought)) continue;
      // A page without a "Collection" child has nowhere to put cards; it ends with none and is
      // destroyed below.
      if (!row) break;
      engine::GameObject* cardObj = engine::Templates::Instantiate(cardTemplate, row);
      auto* card = cardObj ? cardObj->GetComponent<CharacterInformation>() : nullptr;
      // Every member uses the same template, so one failure ends this page's loop instead of
      // logging the same error for each remaining member.
      if (!card) {
        engine::Log::Error("[ZombieCollectionScreen] the card template \"" + cardTemplate +
                           "\" makes no card");
        if (cardObj) engine::Object::Destroy(cardObj);
        break;
      }
      cardObj->setName(CharacterName(c));
      cardObj->transform().setLocalPosition({0, 0, 0});
      card->characterDataObject = characterObject;
      card->SetInformation(c, position, page, false, false);
      // The handler keeps references instead of raw pointers and looks both up at the moment of
      // the click. OnCharacterSelected accepts a null card and ignores it.
      if (auto* click = cardObj->GetComponent<engine::Button>())
        click->onClick.Add(
            [self = engine::Ref<ZombieCollectionScreen>(this),
             ref = engine::Ref<CharacterInformation>(card)] {
              if (ZombieCollectionScreen* s = self.get()) s->OnCharacterSelected(ref.get());
            },
            this);
      // The container reflects the status at build time. SetSelectedZombieData moves the model
      // when the character is selected after its status has changed.
      engine::GameObject* parent = member->UnlockStatus() == ZombieStatus::AVAILABLE
                                       ? unlockedModelContainer.get()
                                       : lockedModelContainer.get();
      // The model is a second instance of the card template, kept outside the page. ModelOf finds
      // it through selectionModelDict, and it is switched on while its character is selected.
      engine::GameObject* modelObj = engine::Templates::Instantiate(cardTemplate, parent);
      if (auto* model = modelObj ? modelObj->GetComponent<CharacterInformation>() : nullptr) {
        modelObj->setName(CharacterName(c));
        model->characterDataObject = characterObject;
        model->SetInformation(c, position, nullptr, true, false);
        selectionModelDict[c] = model;
      }
      ++position;
      ++cards;
    }
    // A page stays only if it holds at least one card. Otherwise it is destroyed and placed is not
    // advanced, so the next collection takes its slot.
    if (cards > 0 && row) {
      if (auto* r = row->GetComponent<engine::RectTransform>()) r->pivot = engine::Vector2{0, 0};
      row->setLayer(zombieUi);
      ++placed;
    } else {
      engine::Object::Destroy(page);
    }
  }
  content->sizeDelta = engine::Vector2{width, content->sizeDelta.y()};
  content->anchoredPosition = engine::Vector2{0, 0};
  content->setLocalZ(0);
}

// Runs once, on the starter pack purchase, and removes its own listener first. The rebuild drops
// the selection; it returns with the next SelectSavedZombie. The new cards have no animation state
// yet, so it is set afterwards.
void ZombieCollectionScreen::RefreshCollection() {
  if (listeningStarterPack_)
    EventManager::StopListening("StarterPackPurchased", this, &ZombieCollectionScreen::RefreshCollection);
  listeningStarterPack_ = false;
  BuildPages();
  SetAllAnimationStates();
}

// --- reading ---

std::vector<engine::GameObject*> ZombieCollectionScreen::Pages() const {
  // Children that do not report isPresent are left out, here and in Cards. An index into the
  // result is therefore a page number for the arrows and ChangePage, not the child's index in the
  // content.
  std::vector<engine::GameObject*> out;
  if (engine::RectTransform* content = contentHolder.get())
    for (engine::GameObject* page : content->gameObject()->children())
      if (page->isPresent()) out.push_back(page);
  return out;
}

std::vector<CharacterInformation*> ZombieCollectionScreen::Cards(engine::GameObject* page) {
  std::vector<CharacterInformation*> out;
  // Finds the row by its child name, as BuildPages does. A null page or a missing row gives an
  // empty list, so callers need no check of their own.
  engine::GameObject* row = page ? page->FindChild("Collection") : nullptr;
  if (!row) return out;
  for (engine::GameObject* ch : row->children())
    if (ch->isPresent())
      if (auto* card = ch->GetComponent<CharacterInformation>()) out.push_back(card);
  return out;
}

// Walks the pages in order and returns the first match, or null for a character without a card. It
// searches the live objects on each call, so it stays right after a rebuild.
CharacterInformation* ZombieCollectionScreen::CardOf(Characters c) const {
  for (engine::GameObject* page : Pages())
    for (CharacterInformation* card : Cards(page))
      if (card->CharacterID() == c) return card;
  return nullptr;
}

CharacterInformation* ZombieCollectionScreen::ModelOf(Characters c) const {
  // Uses find because indexing the map would insert an empty entry for an unknown character. Null
  // can mean no entry or an entry whose object is gone.
  auto it = selectionModelDict.find(c);
  return it == selectionModelDict.end() ? nullptr : it->second.get();
}

// --- showing and hiding ---

void ZombieCollectionScreen::OnEnable() {
  // Covers the case where the screen is enabled before Awake has run.
  if (!_initialized) Initialize();
  if (GameManager* hub = GameManager::Instance())
    if (engine::GameObject* store = gameObject()->FindChild("Store"))
      hub->PlayAllAnimationsOnTransform(store);
  // Both are removed in OnDisable, so repeated visits do not stack up listeners.
  EventManager::StartListening("CharacterUpgradeEnded", this, &ZombieCollectionScreen::CheckCompleteRefresh);
  EventManager::StartListening("CharacterUpgradeEnded", this, &ZombieCollectionScreen::RefreshSelectedInfo);
  SaveManager* save = SaveManager::Instance();
  const int current = save ? save->GetIntSaveData("CurrentZombie", 0) : 0;
  if (IsValidCharacter(current)) SetHeadIcon(static_cast<Characters>(current));
  StatsManager* stats = StatsManager::Current();
  if (TutorialCompleted()) {
    TimeManager* time = TimeManager::Instance();
    // From the third session on, and only with server time received, an expired cycle gets its new
    // zombie here, before the cards are refreshed or revealed, so that they already show the new
    // choice.
    if (save && save->GetIntSaveData("SessionCount", 0) > 2 && time && time->HasReceivedServerTime() &&
        menusPorts().cycle->GetTimeRemaining() <= 0)
      menusPorts().cycle->FindNewZombieForTheCycle();
    displayCount = stats ? stats->GetStatusChangedCharacterCount() : 0;
    // This count merely decides whether to try a reveal. StartReveal replaces it with the number
    // of characters it can really show and falls back to a plain refresh if that is zero.
    if (displayCount != 0) {
      StartReveal();
    } else {
      RefreshCards(true);
      // OnDisable clears the flag, so the jump to the zombie of the week applies to a single
      // visit.
      if (showZombieOfTheWeek)
        StartSequence(ScrollToZombieOfTheWeek());
      else
        StartSequence(ScrollToCurrent(-1, false));
    }
    if (ZombieScreenDataEvents* panel = dataEventScript.get()) {
      // The listener belongs to the panel, not to this screen. The flag records that it was
      // registered, since the tutorial may be completed while the screen is open and OnDisable
      // could not tell from that alone.
      EventManager::StartListening("UpdateCurrency", panel, &ZombieScreenDataEvents::RefreshCostStrings);
      listeningUpdateCurrency_ = true;
    }
  } else {
    TutorialEvent("Zombie Collection");
    displayCount = stats ? stats->GetStatusChangedCharacterCount() : 0;
    if (displayCount != 0) {
      StartReveal();
    } else {
      RefreshCards(true);
      StartSequence(ScrollToCurrent(-1, false));
      if (collectionList && collectionList->MoreThanOneCollection()) TutorialEvent("Character Unlocked");
      // ScrollToCurrent has been started already, but it compares these counts only after waiting
      // for the end of the frame, so counting here is still in time.
      CountTutorialMissions();
      // True with exactly one mission left, for example 2 of 3 complete.
      if (completedMissions + 1 == totalMissionCount) TutorialEvent("Bob Almost Upgraded");
    }
  }
  // Armed again on each visit, so Update reports a finished hunt once per visit.
  monitorTreasureHuntFlag = true;
}

// Counts the upgrade missions of Characters::Civilian, skipping null entries. The interface count
// grows only inside the completed branch, so uiCompletedMissions <= completedMissions <=
// totalMissionCount holds. With no stats or missions all three stay 0.
void ZombieCollectionScreen::CountTutorialMissions() {
  totalMissionCount = completedMissions = uiCompletedMissions = 0;
  CharacterLifetimeFlowDataObject* civilian = nullptr;
  if (StatsManager* stats = StatsManager::Current()) civilian = stats->ExtraInfo(Characters::Civilian);
  const std::vector<MissionData>* missions = civilian ? civilian->GetUpgradeConditions() : nullptr;
  if (!missions) return;
  for (const MissionData& m : *missions) {
    if (!m.mission) continue;
    ++totalMissionCount;
    if (m.mission->IsComplete()) {
      ++completedMissions;
      if (m.mission->IsComplete_UI()) ++uiCompletedMissions;
    }
  }
}

void ZombieCollectionScreen::OnDisable() {
  EventManager::StopListening("CharacterUpgradeEnded", this, &ZombieCollectionScreen::CheckCompleteRefresh);
  EventManager::StopListening("CharacterUpgradeEnded", this, &ZombieCollectionScreen::RefreshSelectedInfo);
  showZombieOfTheWeek = false;
  // Has to come before the selection is reset, because it uses selectedCharacterInfo to scale the
  // selected card back down.
  DeactivateAllModels();
  selectedCharacterInfo.reset();
  displayCharacters.clear();
  // A reveal cut short by leaving the screen takes its listeners with it.
  StopRevealListeners();
  if (StatsManager* stats = StatsManager::Current()) stats->ClearStatusChangedHumans();
  if (listeningUpdateCurrency_)
    if (ZombieScreenDataEvents* panel = dataEventScript.get())
      EventManager::StopListening("UpdateCurrency", panel, &ZombieScreenDataEvents::RefreshCostStrings);
  listeningUpdateCurrency_ = false;
}

// Removes the listeners that outlast OnDisable. The starter pack and miner dialog ones may not be
// registered, so their flags are checked.
void ZombieCollectionScreen::OnDestroy() {
  if (listeningStarterPack_)
    EventManager::StopListening("StarterPackPurchased", this, &ZombieCollectionScreen::RefreshCollection);
  EventManager::StopListening("UnlockCharacterPosition", this,
                              &ZombieCollectionScreen::MoveCharacterToUnlockedList);
  StopRevealListeners();
  if (listeningMinerClose_)
    EventManager::StopListening("CloseDialog", this, &ZombieCollectionScreen::OnMinerDialogClosed);
  // Another screen may have put itself here in its own Awake; its entry must stay.
  if (instance.get() == this) instance.reset();
}

// --- scrolling and selecting ---

engine::Sequence ZombieCollectionScreen::ScrollToCurrent(int index, bool waitLonger) {
  // Positions are read only after this wait. The longer one uses real seconds, so a paused game
  // does not hold it up.
  if (waitLonger)
    co_await engine::WaitRealSeconds(1.0);
  else
    co_await engine::EndOfFrame();
  std::vector<engine::GameObject*> pages = Pages();
  // The x of the first page is the origin for the scroll target in SelectSavedZombie.
  if (!pages.empty())
    if (auto* r = pages[0]->GetComponent<engine::RectTransform>()) startingX = r->anchoredPosition.x();
  DeactivateAllModels();
  // An index of -1 means go to the saved current zombie. With any other value savedZombie is kept
  // as the caller left it.
  if (index == -1) {
    SaveManager* save = SaveManager::Instance();
    const int current = save ? save->GetIntSaveData("CurrentZombie", 0) : 0;
    if (!IsValidCharacter(current)) {
      engine::Log::Warning("[ZombieCollectionScreen] the saved current zombie " + std::to_string(current) +
                           " is no character; the selection stays");
      co_return;
    }
    savedZombie = static_cast<Characters>(current);
    // While the named tutorial runs, its zombie is chosen over the saved one, provided it is
    // already available.
    const ActsDataObject* acts = ActsDataObject::Load();
    if (acts && !acts->tutorialForcePlayAsUnlocked.empty() &&
        foundationPorts().screens->OnTutorial(acts->tutorialForcePlayAsUnlocked))
      if (StatsManager* stats = StatsManager::Current())
        if (CharacterLifetimeFlowDataObject* f = stats->ExtraInfo(acts->tutorialZombieToUnlock);
            f && f->UnlockStatus() == ZombieStatus::AVAILABLE)
          savedZombie = acts->tutorialZombieToUnlock;
  }
  SelectSavedZombie();
  // Equal counts mean that each completed mission also reports itself complete in the interface.
  // This also holds when both are 0, so no completed mission is needed.
  if (uiCompletedMissions == completedMissions) TutorialEvent("Post Done");
  ZombieScreenDataEvents* panel = dataEventScript.get();
  engine::GameObject* hunt = panel ? panel->treasureHuntButton.get() : nullptr;
  if (hunt && hunt->activeSelf()) {
    TutorialEvent("Treasure Hunt Available");
    if (menusPorts().miner->IsFinished()) TutorialEvent("Treasure Hunt Finished");
  }
}

engine::Sequence ZombieCollectionScreen::ScrollToZombieOfTheWeek() {
  co_await engine::EndOfFrame();
  std::vector<engine::GameObject*> pages = Pages();
  if (!pages.empty())
    if (auto* r = pages[0]->GetComponent<engine::RectTransform>()) startingX = r->anchoredPosition.x();
  DeactivateAllModels();
  // The cycle's character may still be locked. SelectSavedZombie then shows it but leaves the
  // saved current zombie unchanged, because CanBeCurrent refuses a character that is not
  // purchased.
  savedZombie = menusPorts().cycle->CurrentZombieCharacter();
  SelectSavedZombie();
}

// A character can be played if it is purchased and not busy mining. One still assigned to the
// miner is allowed when the miner is idle. A null card is refused, so callers can pass the
// selection unchecked.
bool ZombieCollectionScreen::CanBeCurrent(CharacterInformation* card) const {
  if (!card || !card->IsPurchased()) return false;
  CollectionMinerPort& miner = *menusPorts().miner;
  return !(miner.IsCharacterMining(card->CharacterID()) && !miner.IsIdle());
}

// Saves immediately instead of waiting for a later save. Without a SaveManager the choice still
// applies to this screen and its head icon.
void ZombieCollectionScreen::SetCurrentZombie(Characters c) {
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetSaveData("CurrentZombie", static_cast<std::int32_t>(c));
    save->SaveData();
  }
  savedZombie = c;
  SetHeadIcon(c);
}

void ZombieCollectionScreen::SetHeadIcon(Characters c) {
  engine::GameObject* icon = zombieHeadIcon.get();
  const CharacterVars* vars = characterObject ? characterObject->Vars(c) : nullptr;
  if (auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr; img && vars) img->sprite = vars->icon;
}

// The common end of every selection. Callers must run DeactivateAllModels first: this turns one
// model on and none off, and once selectedCharacterInfo is replaced the previous card can no
// longer be scaled back.
void ZombieCollectionScreen::SelectSavedZombie() {
  if (engine::GameObject* b = zotw_Container.get()) b->SetActive(false);
  if (engine::GameObject* b = zotw_Container_Locked.get()) b->SetActive(false);
  CharacterInformation* card = CardOf(savedZombie);
  // Assigned before the null check, so a character without a card leaves nothing selected, with
  // both badges hidden above.
  selectedCharacterInfo = card;
  if (!card) return;
  menusPorts().extras->HapticSelection();
  engine::GameObject* page = card->CollectionTransform();
  // Selecting another card on the same page neither scrolls nor touches the arrows.
  if (page && page != currentCollectionHolder.get()) {
    currentCollectionHolder = page;
    std::vector<engine::GameObject*> pages = Pages();
    int index = 0;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
      if (pages[i] == page) index = i;
    engine::RectTransform* view = scrollView.get();
    auto* pr = page->GetComponent<engine::RectTransform>();
    const float pageX = pr ? pr->anchoredPosition.x() : 0;
    const float pageW = pr ? pr->rectWidth() : 0;
    const float viewW = view ? view->rectWidth() : pageW;
    // Moves the content left by the page's offset and centres the page in the view. With startingX
    // 0, a page at 2000 and page and view both 1000 wide, the target is -2000; a view 1200 wide
    // would make it -1900.
    if (engine::RectTransform* content = contentHolder.get())
      engine::Tween::MoveLocalX(content->gameObject(), startingX - pageX + (viewW - pageW) / 2, 1.0f)
          .setIgnoreTimeScale(true);
    // The left arrow is hidden on the first page and the right one on the last, so a single page
    // shows neither.
    if (engine::GameObject* a = leftArrow.get()) a->SetActive(index > 0);
    if (engine::GameObject* a = rightArrow.get()) a->SetActive(index < static_cast<int>(pages.size()) - 1);
  }
  if (CharacterInformation* model = ModelOf(savedZombie)) model->SetModelActive(true);
  card->SetModelScaleToSelected(true);
  // Reads selectedCharacterInfo and currentCollectionHolder, so both must be up to date by now.
  SetSelectedZombieData();
  // Looking at a playable character is enough to make it the saved current zombie; no press of the
  // play button is needed.
  if (CanBeCurrent(card)) SetCurrentZombie(card->CharacterID());
}

void ZombieCollectionScreen::SetSelectedZombieData() {
  CharacterInformation* card = selectedCharacterInfo.get();
  if (!card) return;
  const Characters c = card->CharacterID();
  SaveManager* save = SaveManager::Instance();
  // Availability is taken from the save data under the character's name, not from the card.
  // Without a SaveManager the character counts as locked.
  const bool available =
      save && save->GetListFieldSaveData(CharacterName(c), 0, 0) == static_cast<int>(ZombieStatus::AVAILABLE);
  if (auto* source = GetComponent<engine::AudioSource>()) {
    // Stopped first, so quick changes of selection cut off the previous character's sound.
    source->Stop();
    source->setClip(available ? card->GroanClip() : card->PartyClip());
    source->Play();
  }
  const bool cycle = progressionPorts().zombieCycle->IsCurrentZombieCharacter(c);
  // At most one of the two badges shows: the cycle's zombie gets the one that matches its
  // availability, and other characters get neither.
  if (engine::GameObject* b = zotw_Container.get()) b->SetActive(cycle && available);
  if (engine::GameObject* b = zotw_Container_Locked.get()) b->SetActive(cycle && !available);
  CollectionDataObject* collection = collectionList ? collectionList->GetCollectionDataObject(c) : nullptr;
  engine::GameObject* page = currentCollectionHolder.get();
  // The heading is rewritten only when the collection changes. BuildPages resets
  // selectedCollectionInfo, so a new page gets its name even for the same collection.
  if (collection && collection != selectedCollectionInfo) {
    selectedCollectionInfo = collection;
    if (engine::GameObject* name =
            page ? engine::UiLookup::Find(page, "CollectionGroup/CollectionName") : nullptr)
      if (auto* label = name->GetComponent<engine::TextLabel>())
        label->setText(LanguageData::GetLocalizedString(collection->nameID));
    if (engine::GameObject* group = page ? page->FindChild("CollectionGroup") : nullptr)
      if (auto* layout = group->GetComponent<engine::LayoutGroup>()) layout->MarkDirty();
    if (collection->HasAchievedUnlockBonus()) collection->HasAchievedUpgradeBonus();
  }
  if (ZombieScreenDataEvents* panel = dataEventScript.get()) panel->SetSelectedInformation(card, true);
  // The status may have changed since BuildPages chose a container, so the model is moved to the
  // one that fits now.
  if (CharacterInformation* model = ModelOf(c))
    if (engine::GameObject* parent = available ? unlockedModelContainer.get() : lockedModelContainer.get())
      model->gameObject()->SetParent(parent, true);
  if (engine::GameObject* pp = page ? engine::UiLookup::Find(page, "CollectionGroup/CollectionPP") : nullptr)
    pp->SetActive(false);
}

void ZombieCollectionScreen::OnCharacterSelected(CharacterInformation* card) {
  if (!card || isInPresentation) return;
  // Tapping the selected card again would otherwise restart its sound, repeat the haptic and save
  // once more.
  if (card == selectedCharacterInfo.get()) return;
  DeactivateAllModels();
  savedZombie = card->CharacterID();
  SelectSavedZombie();
}

// Scales down just the selected card but switches off every model, so it also works when nothing
// is selected. The selection itself is left in place.
void ZombieCollectionScreen::DeactivateAllModels() {
  if (CharacterInformation* card = selectedCharacterInfo.get()) card->SetModelScaleToSelected(false);
  for (auto& [c, model] : selectionModelDict)
    if (CharacterInformation* m = model.get()) m->SetModelActive(false);
}

void ZombieCollectionScreen::OnPreviousCollectionSelected() {
  ChangePage(-1);
}

void ZombieCollectionScreen::OnNextCollectionSelected() {
  ChangePage(1);
}

// Takes -1 for the previous page and 1 for the next. Nothing happens during a reveal, under an
// open popup or while the tutorial overlay is up.
void ZombieCollectionScreen::ChangePage(int direction) {
  if (isInPresentation) return;
  PopupManager* popups = PopupManager::Instance();
  if ((popups && popups->ActivePopup()) || foundationPorts().screens->IsTutorialOverlayUp()) return;
  std::vector<engine::GameObject*> pages = Pages();
  int index = -1;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    if (pages[i] == currentCollectionHolder.get()) index = i;
  const int next = index + direction;
  // An index of -1 means that no current page was found, and then nothing moves. With three pages,
  // going on from index 2 gives 3 and is rejected. The models are switched off only after this
  // check, so the shown one survives at either end.
  if (index >= 0 && next >= 0 && next < static_cast<int>(pages.size())) {
    DeactivateAllModels();
    std::vector<CharacterInformation*> cards = Cards(pages[next]);
    // Built in the same order as cards, so the index that LandingIndex returns is valid for both
    // lists. A negative result selects nothing.
    std::vector<CollectionRules::PageCard> look;
    look.reserve(cards.size());
    for (CharacterInformation* card : cards)
      look.push_back({card->Status() == ZombieStatus::AVAILABLE,
                      progressionPorts().zombieCycle->IsCurrentZombieCharacter(card->CharacterID())});
    const int landing = CollectionRules::LandingIndex(look);
    if (landing >= 0) {
      savedZombie = cards[landing]->CharacterID();
      SelectSavedZombie();
    }
  }
  // Outside the range check, so the sound also plays when there is no further page to go to.
  if (swipeStingerClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(swipeStingerClip);
}

// --- refreshing ---

void ZombieCollectionScreen::RefreshCards(bool resetAnimations) {
  // Any card refresh ends presentation mode, so calling this in the middle of a reveal would
  // unlock the screen early.
  SetPresentationFlag(false);
  for (engine::GameObject* page : Pages())
    for (CharacterInformation* card : Cards(page)) {
      CharacterInformation* model = ModelOf(card->CharacterID());
      card->RefreshInformation();
      if (model) model->RefreshInformation();
      if (resetAnimations) {
        card->SetAnimationState(true, "ScrollbarIdle");
        if (model) model->SetAnimationState(true, "ScrollbarIdle");
      }
    }
  // Once the tutorial is complete, each refresh also starts the popup chain: below 1.0 in
  // achievements it asks for the daily login, and from 1.0 on it queues a challenge message
  // instead.
  if (!TutorialCompleted()) return;
  if (foundationPorts().progression->GetCurrentAchievementPercent() < 1.0f)
    EventManager::TriggerEvent("CheckForDailyLogin");
  else
    progressionPorts().screens->AddMessage(Characters::Civilian, false, "", GameNotificationType::CHALLENGE);
}

// Touches the cards and not their models. StartReveal uses it in place of RefreshCards, which
// would clear the presentation flag.
void ZombieCollectionScreen::SetAllAnimationStates() {
  for (engine::GameObject* page : Pages())
    for (CharacterInformation* card : Cards(page)) card->SetAnimationState(true, "ScrollbarIdle");
}

// --- each frame ---

void ZombieCollectionScreen::Update() {
  CollectionMinerPort& miner = *menusPorts().miner;
  if (monitorTreasureHuntFlag && miner.IsFinished()) {
    // Cleared before the event is sent, so the finished hunt is reported once and not on every
    // frame.
    monitorTreasureHuntFlag = false;
    TutorialEvent("Treasure Hunt Finished");
    RefreshMiningCharacters();
  }
  const double now = engine::Time::realtimeSinceStartup();
  const int seconds = static_cast<int>(now);
  SaveManager* save = SaveManager::Instance();
  // Comparing whole seconds limits the check to once a second: after a check at 12.1, time 12.9
  // still gives 12 and is skipped, while 13.0 passes.
  if (seconds > lastZotDCheckTime && save && save->GetIntSaveData("SessionCount", 0) > 2) {
    TimeManager* time = TimeManager::Instance();
    if (time && time->HasReceivedServerTime() && menusPorts().cycle->GetTimeRemaining() <= 0) {
      menusPorts().cycle->FindNewZombieForTheCycle();
      // During a reveal the refresh is left out, because it would lift the presentation lock; the
      // end of the pass refreshes the cards anyway.
      if (!isInPresentation) RefreshCards(false);
    }
    lastZotDCheckTime = seconds;
  }
  if (now > nextZombieHeadIconAnimateTime) {
    if (engine::GameObject* icon = zombieHeadIcon.get()) {
      engine::Vector3 e = icon->transform().localEulerAngles();
      // Rocks the head icon between 20 and -20 degrees every half second. The angle is first
      // brought into 0 to 360: -20 becomes 340, which is above 180 and flips to 20; 20 is not, and
      // flips to -20. An upright icon starts at -20.
      float z = std::fmod(e.z, 360.0f);
      if (z < 0) z += 360.0f;
      e.z = z > 180.0f ? 20.0f : -20.0f;
      icon->transform().setLocalEulerAngles(e);
    }
    nextZombieHeadIconAnimateTime = now + 0.5;
  }
  PopupManager* popups = PopupManager::Instance();
  // Asked on every frame in which neither a presentation nor a popup is up.
  if (!HasPresentation() && !(popups && popups->ActivePopup())) menusPorts().extras->ShowGiveaway();
}

// --- play ---

void ZombieCollectionScreen::OnSelectZombie() {
  if (isInPresentation) return;
  // If the selected character cannot be played, for example because it is locked or mining, the
  // saved current zombie stays as it is and play goes ahead with that.
  if (CharacterInformation* card = selectedCharacterInfo.get(); CanBeCurrent(card))
    SetCurrentZombie(card->CharacterID());
  UIScreenManager::onPlayButtonHit();
}

}  // namespace shamble

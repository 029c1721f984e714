/*
 * Fills a character card or the large model from roster data and the save, then keeps it current
 * through events. SetInformation comes first: it looks up texts and records, builds the posed
 * model, subscribes, and ends in RefreshInformation, which rereads the save and picks human or
 * zombie, level marks, hunt notice and banner. On a large model outside the main menu an event
 * leads to DisplayAnimation, which prepares particles and starts Animate; Update then watches
 * those particles and announces the end. The displaying_ flag spans that whole run, isAnimating
 * only the part in which Update has something to watch.
 */
#include "menus/collection/character_information.h"

#include <cctype>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/particles.h"
#include "engine/presentation/renderer.h"
#include "engine/services/random.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/rect_transform.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "menus/ports.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/ports.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

namespace {

std::string Upper(std::string s) {
  // The cast matters: std::toupper is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void SetLayerRecursive(engine::GameObject* g, int layer) {
  if (!g) return;
  g->setLayer(layer);
  for (engine::GameObject* ch : g->children()) SetLayerRecursive(ch, layer);
}

// A character's saved list is keyed by its enum name: field 0 holds the status, field 1 the level.
// Without a save manager both read as 0.
ZombieStatus SavedStatus(Characters c) {
  SaveManager* save = SaveManager::Instance();
  return static_cast<ZombieStatus>(save ? save->GetListFieldSaveData(CharacterName(c), 0, 0) : 0);
}

// The saved level counts from 1 while the code below counts from 0, so callers subtract 1; a
// character with nothing saved comes out as -1.
int SavedLevel(Characters c) {
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetListFieldSaveData(CharacterName(c), 1, 0) : 0;
}

}  // namespace

void CharacterInformation::SetInformation(Characters c, int index, engine::GameObject* holder, bool isLarge,
                                          bool inMainMenu) {
  if (isEmpty) return;
  // Has to run before the names below are replaced, because unsubscribing needs the event names of
  // the character shown until now. This is what lets a card be filled again.
  StopListening();
  indexInCollection = index;
  collectionContainer = holder;
  isLarge_ = isLarge;
  inMainMenu_ = inMainMenu;
  if (!characterDataObject) characterDataObject = CharactersDataObject::Load();
  character = c;
  character_vars = characterDataObject ? characterDataObject->Vars(c) : nullptr;
  enum_name = CharacterName(c);
  // The character's sounds come with its model's assets; a clip by name stands for them.
  groanClip = engine::AudioClip::Create(enum_name + "_Groan", 1.0f);
  partyClip = engine::AudioClip::Create(enum_name + "_Party", 1.0f);
  extraInfo = character_vars ? ProgressionRecords::Get().Lifetime(character_vars->extraInfo) : nullptr;
  // -1 means that no price is known, since the character has no lifetime record.
  character_cost = extraInfo ? extraInfo->cost : -1;
  // Text keys are the upper-cased enum name plus a suffix, so an enum name of Civilian would look
  // up CIVILIAN_TITLE_HUMAN, CIVILIAN_TITLE and CIVILIAN_DESC.
  const std::string key = Upper(enum_name);
  character_name_human = LanguageData::GetLocalizedString(key + "_TITLE_HUMAN");
  character_name = LanguageData::GetLocalizedString(key + "_TITLE");
  character_description = LanguageData::GetLocalizedString(key + "_DESC");
  status = SavedStatus(c);
  isPurchased = status == ZombieStatus::AVAILABLE;
  BuildModel();
  engine::GameObject* model = modelInstance.get();
  if (isLarge && model) {
    model->transform().setLocalPosition({66, -180, 0});
    const float w = static_cast<float>(engine::Screen::width());
    // The scale follows the screen's shape: 2048 high by 1536 wide gives 1.33 and the smaller 95,
    // while 1920 by 1080 gives 1.78 and 125.
    const float s = static_cast<float>(engine::Screen::height()) / w < 1.5f ? 95.0f : 125.0f;
    model->transform().setLocalScale({s, s, s});
    // DisplayAnimation puts its particles under this object and does nothing without it, so only a
    // large card that got a model can play the display.
    auto* container = engine::GameObject::Create("ParticleContainer", model);
    container->transform().setLocalScale({1, 1, 1});
    particleContainer = container;
    if (engine::GameObject* notice = treasureHuntNotice.get()) {
      notice->transform().setLocalPosition({66, -130, 0});
      notice->transform().setLocalScale({2, 2, 2});
    }
  } else if (model) {
    model->transform().setLocalPosition({0, -50, -100});
    model->transform().setLocalScale(unselectedScale);
    if (extraInfo) {
      // Both checks come before the closing RefreshInformation, which reads the saved status and
      // level once more.
      extraInfo->CheckUnlockStatus(false);
      extraInfo->CheckUpgradeStatus(false);
    }
  }
  if (model) {
    if (engine::GameObject* shadow = model->FindChild("CharacterShadow"))
      shadow->transform().setLocalEulerAngles({-16, 0, 0});
    SetLayerRecursive(model, engine::LayerMask::NameToLayer("ZombieUI"));
    // A large model starts hidden and waits for SetModelActive; a small one shows at once.
    model->SetActive(!isLarge);
  }
  if (engine::GameObject* pile = sandPileImage.get()) pile->SetActive(false);
  if (engine::GameObject* marks = levelIndicator.get()) marks->SetActive(false);
  if (!isLarge) {
    // Only small cards show level marks. RefreshInformation tests the marks' active flag, so this
    // has to be set before the call at the end.
    if (engine::GameObject* marks = levelIndicator.get()) marks->SetActive(true);
    CollectionListDataObject* list = ProgressionRecords::Get().Collections();
    if (CollectionDataObject* collection = list ? list->GetCollectionDataObject(c) : nullptr) {
      // The events are named after the collection, not the character, so one unlock or upgrade
      // refreshes every small card listening for that collection.
      collectionEvents_[0] = collection->name + "Unlocked";
      collectionEvents_[1] = collection->name + "Upgraded";
      for (const std::string& e : collectionEvents_)
        EventManager::StartListening(e, this, &CharacterInformation::RefreshInformation);
    }
  } else if (!inMainMenu) {
    // Besides allowing the sand pile, this flag suppresses the hunt notice and the banner on the
    // large model.
    canShowSandPile = true;
    displayEvent_ = enum_name + "DisplayCharacterAnimation";
    EventManager::StartListening(displayEvent_, this, &CharacterInformation::DisplayAnimation);
  }
  // Comes last because it relies on the model halves, the flags and the lifetime record set above.
  RefreshInformation();
}

// Replaces the posed model. The roster's own template is tried first; if it is missing or carries
// no Humanoid, HumanoidTemplate builds the body instead. If both fail, modelInstance stays empty,
// which the other methods check for.
void CharacterInformation::BuildModel() {
  if (engine::GameObject* old = modelInstance.get()) engine::Object::Destroy(old);
  modelInstance.reset();
  // Built under a switched-off holder, so that no creation step of the body runs before it is inert.
  auto* holder = engine::GameObject::Create("ModelHolder", gameObject());
  holder->SetActive(false);
  engine::GameObject* obj = nullptr;
  Humanoid* body = nullptr;
  if (character_vars && !character_vars->bodyTemplate.empty() &&
      engine::Templates::Exists(character_vars->bodyTemplate))
    obj = engine::Templates::Instantiate(character_vars->bodyTemplate, holder);
  if (obj) body = obj->GetComponent<Humanoid>();
  if (!body) {
    if (obj) engine::Object::Destroy(obj);
    body = HumanoidTemplate::Build(character, holder, characterDataObject, false);
    obj = body ? body->gameObject() : nullptr;
  }
  if (!body || !obj) {
    engine::Object::Destroy(holder);
    engine::Log::Error("[CharacterInformation] no model for " + enum_name);
    return;
  }
  // The body is only for show here: it is marked as being in the interface, cut off from its pool
  // and disabled together with its zombie and human parts, before it leaves the inactive holder.
  body->SetInUI(true);
  body->humanPool = nullptr;
  body->setEnabled(false);
  if (Zombie* z = body->zombie.get()) {
    z->setEnabled(false);
    zombieModel = z->model;
  }
  if (Human* h = body->human.get()) {
    h->setEnabled(false);
    humanModel = h->model;
    // The human half starts hidden; SetHumanShown later decides which half is visible.
    if (engine::GameObject* m = h->model.get()) m->SetActive(false);
  }
  // The card's model slot shows it in the interface; without one it hangs under the card.
  engine::GameObject* slotObj = gameObject()->FindChild("ModelSlot");
  if (auto* slot = slotObj ? slotObj->GetComponent<engine::ModelSlot>() : nullptr)
    slot->Hold(obj);
  else
    obj->SetParent(gameObject(), false);
  obj->transform().setLocalEulerAngles({0, 180, 0});
  // The holder goes only after the model has been handed to the slot or to the card.
  engine::Object::Destroy(holder);
  modelInstance = obj;
  myAnimator = obj->GetComponentInChildren<engine::Animator>(true);
  // Unscaled time keeps the pose moving while the game's time scale is zero.
  if (engine::Animator* a = myAnimator.get()) a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
}

// Shows exactly one of the two halves and tells the animator which, so object state and animation
// parameter stay in step.
void CharacterInformation::SetHumanShown(bool human) {
  if (engine::GameObject* z = zombieModel.get()) z->SetActive(!human);
  if (engine::GameObject* h = humanModel.get()) h->SetActive(human);
  SetAnimatorFloat("IsHuman", human ? 1.0f : 0.0f);
}

void CharacterInformation::SetAnimatorFloat(const char* name, float v) {
  // The parameter is checked first because models may come with different animator controllers,
  // and not each need have it.
  if (engine::Animator* a = myAnimator.get(); a && a->HasParameter(name)) a->SetFloat(name, v);
}

void CharacterInformation::SetAnimatorBool(const char* name, bool v) {
  if (engine::Animator* a = myAnimator.get(); a && a->HasParameter(name)) a->SetBool(name, v);
}

// Rereads the save into status, level and points. A locked character gets level -1 and no points.
// With bonuses 10, 5, 5 and 5 and a saved level of 2, level becomes 1, partyPoints 10 + 5 = 15 and
// nextLevelPartyPoints 20.
void CharacterInformation::RefreshData() {
  if (isEmpty) return;
  status = SavedStatus(character);
  isPurchased = status == ZombieStatus::AVAILABLE;
  partyPoints = 0;
  if (status == ZombieStatus::NOT_PURCHASED) {
    level = -1;
  } else if (status == ZombieStatus::AVAILABLE) {
    level = SavedLevel(character) - 1;
    const std::vector<int>* bonus = character_vars ? &character_vars->partyPointsBonus : nullptr;
    // The bonuses add up over all levels reached, and the size check ends the sum early when the
    // table is shorter than the level.
    for (int i = 0; bonus && i <= level && i < static_cast<int>(bonus->size()); ++i)
      partyPoints += (*bonus)[i];
  }
  nextLevelPartyPoints = partyPoints;
  // Level -1 passes and adds entry 0, so a locked character previews its points after the unlock.
  // From level 3 on nothing is added and both totals are equal.
  if (character_vars && level <= 2 && level + 1 >= 0 &&
      level + 1 < static_cast<int>(character_vars->partyPointsBonus.size()))
    nextLevelPartyPoints += character_vars->partyPointsBonus[level + 1];
  if (extraInfo) extraInfo->SetUnlockStatus(status);
  if (isLarge_)
    if (engine::GameObject* marks = levelIndicator.get()) marks->SetActive(false);
}

void CharacterInformation::RefreshInformation() {
  if (isEmpty) return;
  RefreshData();
  if (status == ZombieStatus::NOT_PURCHASED) {
    SetHumanShown(true);
  } else if (status == ZombieStatus::AVAILABLE) {
    SetHumanShown(false);
    // Level 2 lights children 0 and 1; level 0, just unlocked, lights none.
    if (engine::GameObject* marks = levelIndicator.get(); marks && marks->activeSelf())
      for (int i = 0; i < marks->childCount(); ++i) marks->GetChild(i)->SetActive(i < level);
  }
  // Must follow the status branches, as it overrides the human that a locked character would
  // otherwise show.
  if (inMainMenu_) SetHumanShown(false);
  engine::GameObject* notice = treasureHuntNotice.get();
  const bool hunting = notice && !canShowSandPile && IsMiningNow();
  if (notice) notice->SetActive(hunting);
  // A hunting zombie is hidden through its renderers, which leaves the active flag of its object
  // to SetHumanShown.
  if (engine::GameObject* z = zombieModel.get())
    for (auto* r : z->GetComponentsInChildren<engine::RendererComponent>(true)) r->setEnabled(!hunting);
  Banner();
}

bool CharacterInformation::IsMiningNow() const {
  CollectionMinerPort& miner = *menusPorts().miner;
  return !miner.IsIdle() && miner.IsCharacterMining(character);
}

void CharacterInformation::Banner() {
  engine::GameObject* banner = zotdBanner.get();
  if (!banner) return;
  engine::GameObject* model = modelInstance.get();
  // Selection is read off the model's scale by exact comparison, so the scale has to be set before
  // Banner runs, as SetModelScaleToSelected does. A selected card shows the banner only while its
  // character is mining.
  const bool unselected = !model || model->transform().localScale() != selectedScale;
  banner->SetActive(!canShowSandPile && progressionPorts().zombieCycle->IsCurrentZombieCharacter(character) &&
                    (unselected || IsMiningNow()));
}

void CharacterInformation::SetModelActive(bool active) {
  // Handled before the model check, so the sand pile follows the call even when no model could be
  // built.
  if (engine::GameObject* pile = sandPileImage.get()) pile->SetActive(canShowSandPile && active);
  engine::GameObject* model = modelInstance.get();
  if (!model) return;
  model->SetActive(active);
  engine::Animator* a = myAnimator.get();
  // A running dance emote is left alone; restarting the idle would cut it off.
  if (!active || !a || a->currentStateName() == "Dance Emotes") return;
  if (isPurchased)
    SetAnimatorBool("DoFakeIdle", true);
  else if (a->HasState(0, "ScrollbarIdle"))
    a->Play("ScrollbarIdle", -1, engine::Random::Range(0.0f, 1.0f));
}

void CharacterInformation::SetModelScaleToSelected(bool selected) {
  if (engine::GameObject* model = modelInstance.get())
    model->transform().setLocalScale(selected ? selectedScale : unselectedScale);
  Banner();
  if (engine::GameObject* notice = treasureHuntNotice.get()) {
    const float s = selected ? 1.25f : 1.0f;
    notice->transform().setLocalScale({s, s, s});
  }
}

void CharacterInformation::SetAnimationState(bool active, const std::string& stateName) {
  // This name is an animator parameter and takes the on or off value; any other name is a state to
  // play, for which `active` is ignored.
  if (stateName == "DoFakeIdle") {
    SetAnimatorBool("DoFakeIdle", active);
    return;
  }
  engine::GameObject* model = modelInstance.get();
  engine::Animator* a = myAnimator.get();
  if (model && model->activeInHierarchy() && a && a->HasState(0, stateName))
    a->Play(stateName, -1, engine::Random::Range(0.0f, 1.0f));
}

void CharacterInformation::DisplayAnimation() {
  // One animation at a time: a level reached during a reveal asks twice in one frame.
  if (displaying_) return;
  // Read straight from the save, so the choice does not depend on RefreshData having run since the
  // level changed.
  const int shownLevel = SavedLevel(character) - 1;
  const std::string* particles = nullptr;
  // Saved level 1 gives 0, the unlock; 2 gives the first upgrade; 3 and 4 share the last template
  // and emote. Anything else, including a character with nothing saved, plays nothing.
  switch (shownLevel) {
    case 0:
      particles = &upgradeParticleTemplate_1;
      clipToPlay = unlockStingerClip;
      emoteType = 0;
      break;
    case 1:
      particles = &upgradeParticleTemplate_2;
      clipToPlay = upgradeStingerClip;
      emoteType = 1;
      break;
    case 2:
    case 3:
      particles = &upgradeParticleTemplate_3;
      clipToPlay = upgradeStingerClip;
      emoteType = 2;
      break;
    default:
      emoteType = 0;
      return;
  }
  engine::GameObject* container = particleContainer.get();
  engine::GameObject* p = nullptr;
  if (container && !particles->empty() && engine::Templates::Exists(*particles))
    p = engine::Templates::Instantiate(*particles, container);
  // An empty object stands in when the template is missing. Update finds nothing playing on it, so
  // the display still ends and sends its event.
  if (!p && container) p = engine::GameObject::Create("Particles", container);
  if (!p) return;
  // Kept silent until Animate starts them together with the sound.
  for (auto* ps : p->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false);
  particle_go = p;
  // Stays set until Update sees the particles end, or until Animate or Update finds their object
  // gone.
  displaying_ = true;
  StartSequence(Animate());
}

// Runs in two steps: after half a second the stinger, confetti and particles start, and half a
// second later the model turns into the zombie and performs its emote under their cover.
engine::Sequence CharacterInformation::Animate() {
  co_await engine::WaitRealSeconds(0.5);
  // Looked up again after the wait, since the object may have been destroyed meanwhile; the flag
  // is then released so that a later display can start.
  engine::GameObject* p = particle_go.get();
  if (!p) {
    displaying_ = false;
    co_return;
  }
  if (clipToPlay)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clipToPlay);
  EventManager::TriggerEvent("PlayConfetti");
  for (auto* ps : p->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
  // Set only after the particles play. Any earlier, Update would find none playing and end the
  // display at once.
  isAnimating = true;
  co_await engine::WaitRealSeconds(0.5);
  // Nothing from here on uses the particle object, so the change to the zombie happens even if
  // Update has already destroyed it.
  SetHumanShown(false);
  SetAnimatorBool("DoFakeIdle", false);
  // The emote's number goes in before the trigger, so it is in place when the trigger fires.
  SetAnimatorFloat("EmoteType", emoteType);
  if (engine::Animator* a = myAnimator.get(); a && a->HasParameter("DoEmote")) a->SetTrigger("DoEmote");
}

void CharacterInformation::Update() {
  if (!isAnimating) return;
  engine::GameObject* p = particle_go.get();
  if (!p) {
    isAnimating = false;
    displaying_ = false;
    return;
  }
  if (auto* ps = p->GetComponent<engine::ParticleSystem>(); ps && ps->isPlaying()) return;
  // Only the object and its direct children are asked; a system nested deeper does not delay the
  // end.
  for (int i = 0; i < p->childCount(); ++i)
    if (auto* ps = p->GetChild(i)->GetComponent<engine::ParticleSystem>(); ps && ps->isPlaying()) return;
  // State is cleared before the event goes out, so a listener that asks for another display is not
  // turned away.
  isAnimating = false;
  displaying_ = false;
  engine::Object::Destroy(p);
  particle_go.reset();
  // Saved level 1 is a fresh unlock and asks for the model's move; any other level reports that
  // the animations are over.
  EventManager::TriggerEvent(SavedLevel(character) - 1 != 0 ? "CharacterAnimationsEnded"
                                                            : "UnlockCharacterPosition");
}

std::string CharacterInformation::GetAbilityInformation() const {
  std::string out;
  if (!character_vars) return out;
  for (SpecialZombieTypes t : character_vars->specialAttributes) {
    if (!out.empty()) out += "\n";
    out += LanguageData::GetLocalizedString("ABILITY_" + Upper(SpecialZombieTypeName(t)) + "_DESCRIPTION");
  }
  return out;
}

// Lists each ability as "name : description", with a comma and line break between entries. The
// dialog opens even when there are none.
void CharacterInformation::ShowAbilityInformation() const {
  std::string text;
  if (character_vars)
    for (SpecialZombieTypes t : character_vars->specialAttributes) {
      const std::string T = Upper(SpecialZombieTypeName(t));
      if (!text.empty()) text += ",\n";
      text += LanguageData::GetLocalizedString("ABILITY_" + T) + " : " +
              LanguageData::GetLocalizedString("ABILITY_" + T + "_DESCRIPTION");
    }
  if (PopupManager* popups = PopupManager::Instance())
    popups->ShowOKOnlyDialog(LanguageData::GetLocalizedString("ABILITY_LABEL"), text, "", nullptr, false);
}

void CharacterInformation::ShowCollectionInformation() const {
  CollectionListDataObject* list = ProgressionRecords::Get().Collections();
  if (CollectionDataObject* collection = list ? list->GetCollectionDataObject(character) : nullptr)
    collection->ShowInfo();
}

// Clearing each name as it is unsubscribed makes a repeated call harmless, which matters as both
// SetInformation and OnDestroy call it.
void CharacterInformation::StopListening() {
  for (std::string& e : collectionEvents_)
    if (!e.empty()) {
      EventManager::StopListening(e, this, &CharacterInformation::RefreshInformation);
      e.clear();
    }
  if (!displayEvent_.empty()) {
    EventManager::StopListening(displayEvent_, this, &CharacterInformation::DisplayAnimation);
    displayEvent_.clear();
  }
}

void CharacterInformation::OnDestroy() {
  // The subscriptions carry this component's pointer, so they have to end with it.
  StopListening();
}

}  // namespace shamble

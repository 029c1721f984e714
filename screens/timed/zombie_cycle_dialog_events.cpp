/*
 * Presents the cycle's featured character in a dialog and counts the cycle's time down on a label.
 * Start takes the character from ZombieCycle_Manager, writes the texts and builds the posed model;
 * the "onOpen" message reveals the content after a short wait. Closing runs the manager's
 * bookkeeping once, and a press of the button also leads to the collection screen when
 * "CleanupDialog" arrives. ZotDTimer does not depend on the dialog and polls the same manager.
 */
#include "screens/timed/zombie_cycle_dialog_events.h"

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/presentation/animator.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/utility_functions.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "progression/cycle/zombie_cycle_manager.h"
#include "progression/timed/trusted_clock.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/dialog.h"

namespace shamble {

namespace {

// Setting a layer on an object does not reach its children, so the whole tree is walked. obj must
// not be null.
void SetLayerRecursively(engine::GameObject* obj, int layer) {
  obj->setLayer(layer);
  for (engine::GameObject* child : obj->children()) SetLayerRecursively(child, layer);
}

}  // namespace

void ZombieCycleDialogEvents::Awake() {
  myCharacter = ZombieCycle_Manager::CurrentZombieCharacter();
  OnMessage("onOpen", [this] { StartSequence(OpeningSequence()); });
  OnMessage("onClose", [this] { OwnClose(); });
}

void ZombieCycleDialogEvents::Start() {
  const std::string name = ZombieCycle_Manager::GetZotDDisplayName();
  if (engine::TextLabel* label = characterName.get()) label->setText(name);
  if (engine::TextLabel* label = actionOne.get())
    label->setText(LanguageData::GetLocalizedString("ZOMBIE_CYCLE_ACTION_1", {name}));
  const CharacterVars* vars = ZombieCycle_Manager::CurrentZombieCharacterVar();
  engine::GameObject* container = zombieContainer.get();
  // If any of these is missing the texts above still stand, and the dialog opens without a model.
  if (!vars || !container || vars->bodyTemplate.empty() || !engine::Templates::Exists(vars->bodyTemplate))
    return;
  engine::GameObject* model = engine::Templates::Instantiate(vars->bodyTemplate, container);
  if (!model) return;
  zombieInstance = engine::Ref<engine::GameObject>(model);
  model->transform().setLocalPosition({0, -30, -50});
  // The turn is multiplied onto the template's own rotation, so a template authored at an angle
  // keeps it.
  model->transform().setLocalRotation(model->transform().localRotation() *
                                      engine::Quaternion::Euler(-8, 180, 0));
  model->transform().setLocalScale({150, 150, 150});
  // Posed: shown in the interface as a zombie, its behaviours off.
  if (auto* body = model->GetComponent<Humanoid>()) {
    body->SetInUI(true);
    body->bIsHuman = true;
    if (Human* h = body->human.get()) h->setEnabled(false);
    if (Zombie* z = body->zombie.get()) z->setEnabled(false);
    // Unscaled time keeps the pose animated even when the game's time scale is zero.
    if (engine::Animator* a = body->anim.get()) a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    body->setEnabled(false);
  }
  SetLayerRecursively(model, engine::LayerMask::NameToLayer("ZombieUI"));
  model->SetActive(true);
  if (auto* a = model->GetComponentInChildren<engine::Animator>()) a->SetBool("DoFakeIdle", true);
}

engine::Sequence ZombieCycleDialogEvents::OpeningSequence() {
  co_await engine::WaitRealSeconds(0.2);
  if (engine::GameObject* c = content.get()) c->SetActive(true);
  // Set once more after the content is shown. zombieInstance is null when Start built no model.
  if (engine::GameObject* model = zombieInstance.get())
    if (auto* a = model->GetComponentInChildren<engine::Animator>()) a->SetBool("DoFakeIdle", true);
}

void ZombieCycleDialogEvents::onCloseButtonHit() {
  toCollection_ = true;
  // Listening starts before Close, so a "CleanupDialog" raised during the closing is not missed.
  EventManager::StartListening("CleanupDialog", this, &ZombieCycleDialogEvents::GoToCollectionScreen);
  if (auto* d = gameObject()->GetComponent<Dialog>()) d->Close();
}

void ZombieCycleDialogEvents::OwnClose() {
  if (closed_) return;
  // Raised before the manager is called, so a repeated "onClose" ends at the check above.
  closed_ = true;
  ZombieCycle_Manager::OnZombieCycleClosed();
}

void ZombieCycleDialogEvents::GoToCollectionScreen() {
  // Works once per press: the listener and the flag are both dropped before the screen changes, so
  // a further "CleanupDialog" does not open the collection again.
  EventManager::StopListening("CleanupDialog", this, &ZombieCycleDialogEvents::GoToCollectionScreen);
  if (!toCollection_) return;
  toCollection_ = false;
  UIScreenManager::onZombieCollectionButtonHitFromZombieCycle();
}

void ZombieCycleDialogEvents::OnDestroy() {
  // A dialog destroyed before "CleanupDialog" arrives must not stay registered for it.
  EventManager::StopListening("CleanupDialog", this, &ZombieCycleDialogEvents::GoToCollectionScreen);
}

void ZotDTimer::Update() {
  const int now = static_cast<int>(engine::Time::realtimeSinceStartup());
  // Compares whole real seconds: with 12 stored, calls at 12.3 and 12.9 stop here and one at 13.0
  // goes on.
  if (lastUpdateTime >= now) return;
  // Without the trusted time the label keeps what it showed.
  if (!TrustedClock::Received()) return;
  engine::TextLabel* label = text.get();
  const int t = ZombieCycle_Manager::GetTimeRemaining();
  // An expired cycle clears the label once and leaves lastUpdateTime alone, so the following
  // frames keep looking for a new time.
  if (t <= 0) {
    if (label && !label->text().empty()) label->setText("");
    return;
  }
  if (label) label->setText(UtilityFunctions::FormatSecondsIntoTimeString(t));
  lastUpdateTime = now;
}

}  // namespace shamble

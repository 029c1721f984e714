/*
 * OnEnable rebuilds the zombie each time the wipe is switched on, and the animation's events then
 * drive the rest by name through OnAnimationEvent. ToggleScreens is expected before DisableSelf,
 * since it is what changes the panels.
 */
#include "screens/navigation/screen_transition.h"

#include "engine/core/log.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/roster/characters_data_object.h"
#include "screens/models/display_model.h"
#include "screens/navigation/ui_screen_manager.h"

namespace shamble {

void ScreenTransition::OnEnable() {
  engine::GameObject* holder = engine::UiLookup::Find(gameObject(), "Camera/Character");
  if (!holder) {
    static bool told = false;
    if (!told) engine::Log::Warning("ScreenTransition: no \"Camera/Character\"; the wipe shows no zombie");
    told = true;
    return;
  }
  DisplayModel::ClearChildren(*holder);
  // Cleared before the build, so model() gives nullptr when Make fails.
  model_.reset();
  const CharactersDataObject* roster = characters ? characters : CharactersDataObject::Load();
  const Characters shown = DisplayModel::SavedCharacter(roster, "ScreenTransition");
  engine::GameObject* model = DisplayModel::Make(shown, *holder, roster, kPose);
  if (!model) return;
  if (auto* slot = holder->GetComponent<engine::ModelSlot>()) slot->Hold(model);
  engine::Transform& t = model->transform();
  t.setLocalPosition({0, 0, 0});
  // Tilt and turn add to the model's own angles: from (0, 0, 0) it ends at (-8, 180, 0).
  const engine::Vector3 e = t.localEulerAngles();
  t.setLocalEulerAngles({e.x + kTilt, e.y + kTurn, e.z});
  t.setLocalScale({kScale, kScale, kScale});
  model_ = model;
}

void ScreenTransition::ToggleScreens() {
  // Passing false matters: true would ask for the wipe again instead of switching the panels.
  UIScreenManager::GotToScreen(nextScreeen.get(), false);
}

void ScreenTransition::DisableSelf() {
  gameObject()->SetActive(false);
}

bool ScreenTransition::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "ToggleScreens") {
    ToggleScreens();
    return true;
  }
  if (e.functionName == "DisableSelf") {
    DisableSelf();
    return true;
  }
  // False tells the sender that the event's name was not one of the two handled here.
  return false;
}

}  // namespace shamble

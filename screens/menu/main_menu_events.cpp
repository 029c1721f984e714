/*
 * Rebuilds the displayed character on each enable: it empties the holder, has the saved character
 * posed there, then places, scales and tilts the model.
 */
#include "screens/menu/main_menu_events.h"

#include "engine/core/log.h"
#include "engine/presentation/camera.h"
#include "foundation/roster/characters_data_object.h"
#include "screens/models/display_model.h"
#include "screens/ports.h"

namespace shamble {

float MainMenuEvents::ModelScale(int screenWidth, int screenHeight) {
  const float ratio =
      screenWidth > 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) : 0.0f;
  // A 1080 × 1920 screen has ratio 1.778 and gives 95 × 2.022, about 192; a 3 × 4 screen gives
  // 171.
  return kBaseScale * ((ratio - 1.3333334f) * 0.5f + 1.8f);
}

void MainMenuEvents::OnEnable() {
  engine::GameObject* holder = zombieHolder.get();
  if (!holder) {
    static bool told = false;
    if (!told) engine::Log::Warning("MainMenuEvents: no character holder; the main screen shows no zombie");
    told = true;
    return;
  }
  DisplayModel::ClearChildren(*holder);
  // Cleared before posing, so model() returns null when no model comes back.
  model_.reset();
  const CharactersDataObject* roster = characterObject ? characterObject : CharactersDataObject::Load();
  const Characters shown = DisplayModel::SavedCharacter(roster, "MainMenuEvents");
  engine::GameObject* model = screensPorts().cards->PoseOnMainScreen(*holder, shown);
  if (!model) return;
  engine::Transform& t = model->transform();
  t.setLocalPosition(engine::Vector3::forward() * kDistance);
  const float s = ModelScale(engine::Screen::width(), engine::Screen::height());
  t.setLocalScale({s, s, s});
  // The tilt is added to the pose's own x angle; y and z stay as posed.
  const engine::Vector3 e = t.localEulerAngles();
  t.setLocalEulerAngles({e.x + kTilt, e.y, e.z});
  model_ = model;
}

}  // namespace shamble

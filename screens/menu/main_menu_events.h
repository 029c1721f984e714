// The main screen's character display: each time the main screen shows, the selected character's
// model stands in the character card, large and tilted back.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class CharactersDataObject;

class MainMenuEvents : public engine::Component {
 public:
  static constexpr float kDistance = 20.0f, kBaseScale = 95.0f, kTilt = -8.0f;

  // --- authored ---
  // The character card's holder (its children are the shown model).
  engine::Ref<engine::GameObject> zombieHolder;
  // The roster (the loaded one when not set).
  const CharactersDataObject* characterObject = nullptr;

  // The model's size for a screen: 95 × ((height / width − 4/3) × 0.5 + 1.8).
  static float ModelScale(int screenWidth, int screenHeight);
  engine::GameObject* model() const { return model_.get(); }

  void OnEnable() override;

 private:
  engine::Ref<engine::GameObject> model_;
};

}  // namespace shamble

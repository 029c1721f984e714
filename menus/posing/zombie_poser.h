// A character shown in a UI slot as a small model frozen in a pose (the notification banner, the
// coin miner's dialog): one inert model of the character's body, as a zombie or as a human, on the
// "ZombieUI" layer, its animator given the slot's pose.
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/animator.h"
#include "foundation/roster/characters.h"

namespace shamble {

class CharactersDataObject;
struct CharacterVars;

class ZombiePoser : public engine::Component {
 public:
  // --- authored ---
  const CharactersDataObject* characterDataObject = nullptr;  // the shipped roster when not set
  engine::AnimatorControllerPtr controller;
  int pose = 0;
  float scale = 1.0f;
  // The character's human body instead of its zombie body (the caller may set it before Init).
  bool human = false;

  // Replaces the slot's model by one of `character`, posed: the roster record's body template when
  // one is registered under its name, else the body the game builds for the character. A record
  // that names no body template shows nothing (logged).
  void Init(Characters character);

  const CharacterVars* characterVars() const { return characterVars_; }
  engine::GameObject* obj() const { return obj_.get(); }

 private:
  const CharacterVars* characterVars_ = nullptr;
  engine::Ref<engine::GameObject> obj_;
  Characters posed_ = Characters::Civilian;  // whose body obj_ is, and in which form
  bool posedHuman_ = false;
};

}  // namespace shamble

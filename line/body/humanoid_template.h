// Builds a character body the way every body template is laid out: the body object with its
// humanoid, zombie and human parts and capsule collider, and the rotation container, visible body
// container and the two models under it. Used by the pools, the game scene and the line's tests.
#pragma once
#include "foundation/roster/characters.h"

namespace engine {
class GameObject;
}

namespace shamble {

class CharactersDataObject;
class Humanoid;

class Human;

struct HumanoidTemplate {
  // Adds the body's human part (and whatever else the caller's kind of body carries) to the body
  // object while it is still inactive; returns the human part.
  using MakeHumanPart = Human* (*)(engine::GameObject& body, Humanoid& humanoid);

  // A body of `kind` under `pool` (its human pool), starting as a human or a zombie, active. Without
  // `makeHuman` the human part is the line's plain one.
  static Humanoid* Build(Characters kind, engine::GameObject* pool, const CharactersDataObject* roster,
                         bool startAsHuman = true, MakeHumanPart makeHuman = nullptr);
};

}  // namespace shamble

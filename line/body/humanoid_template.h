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

struct HumanoidTemplate {
  // A body of `kind` under `pool` (its human pool), starting as a human or a zombie, active.
  static Humanoid* Build(Characters kind, engine::GameObject* pool, const CharactersDataObject* roster,
                         bool startAsHuman = true);
};

}  // namespace shamble

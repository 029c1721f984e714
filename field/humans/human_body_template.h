// Builds a pooled character body for the beach: the line's body layout with a path agent, the human
// part that the character kind behaves with (the bat-wielding human, a sunbather, an armed human
// with its weapon, or an ordinary human), the emoji bubble and the character's voice.
#pragma once
#include "foundation/roster/characters.h"

namespace engine {
class GameObject;
}

namespace shamble {

class CharactersDataObject;
class Humanoid;

struct HumanBodyTemplate {
  // A body of `kind` under `pool`, as a human, active (the caller switches idle bodies off).
  static Humanoid* Build(Characters kind, engine::GameObject* pool, const CharactersDataObject* roster);
};

}  // namespace shamble

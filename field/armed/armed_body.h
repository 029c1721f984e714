// Arms a pooled body of an armed kind (Cop, Swat, Navy, Soldier): its armed human part of the kind's
// own type, the kind's weapon, the muzzle point, the aim cone and the shout, from the armed humans'
// record.
#pragma once
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace engine {
class GameObject;
}

namespace shamble {

class ArmedHuman;
struct ArmedHumansRecord;

struct ArmedBody {
  // The armed kinds' characters; false for every other kind.
  static bool IsArmedKind(Characters kind);
  // The character of an armed kind, and the armed kind of a character (Cop for one not armed).
  static Characters CharacterOf(ArmedHumanType type);
  static ArmedHumanType TypeOf(Characters kind);
  // Adds the parts to a body under construction (the body's layout exists, its Humanoid may not be
  // wired yet). nullptr for a kind that is not armed.
  static ArmedHuman* Arm(engine::GameObject& body, Characters kind, const ArmedHumansRecord& record);
};

}  // namespace shamble

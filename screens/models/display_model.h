// A character's model as the interface shows it (the wipe, the main screen): a body of the roster's
// model template with its body, zombie and human behaviours off, marked as shown in an interface, its
// animator on real time, the zombie model shown and the human one hidden, all on the layer "ZombieUI".
#pragma once
#include <string>

#include "foundation/roster/characters.h"

namespace engine {
class GameObject;
}

namespace shamble {

class CharactersDataObject;

struct DisplayModel {
  // The character saved under "CurrentZombie" (default 0): the Civilian when the saved value is not a
  // character of the roster or its record is disabled (logged).
  static Characters SavedCharacter(const CharactersDataObject* roster, const char* who);
  // Builds the display model of `character` under `parent` and returns it, active; nullptr when none
  // could be made. `pose` names the animator state it plays ("" plays none); a body whose animator
  // lacks it keeps its default state.
  static engine::GameObject* Make(Characters character, engine::GameObject& parent,
                                  const CharactersDataObject* roster, const std::string& pose);
  // Destroys every child of `holder` (at the end of the frame).
  static void ClearChildren(engine::GameObject& holder);
};

}  // namespace shamble

// The character model that a starter pack's popup and a store offer show: the roster's body
// template with its behaviours switched off, marked as shown in the interface, its animator on real
// time, on the "ZombieUI" layer; and the interface animations of an entry played once on real time.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "foundation/roster/characters.h"

namespace shamble {

class OfferModel {
 public:
  // Places the character's model under `parent` at local position zero, its Euler angles turned
  // by -8 on x and then 180 on y, at `scale` on every axis, idling from a random point of its
  // idle. A character without a body template gets an empty stand-in object (logged).
  static engine::GameObject* Place(Characters character, engine::GameObject& parent, float scale);
  // Plays every legacy animation under `root` once on real time, run by `owner`; each end logs.
  static void PlayAnimationsOnRealTime(engine::Component& owner, engine::GameObject* root,
                                       const std::string& who);
  // "ABILITY_<NAME>_DESCRIPTION" of each special ability, joined by line breaks.
  static std::string AbilitiesText(Characters character);
  // "STARTERPACK_MULTIPLIER" with the party points when locked plus the sum of the bonuses.
  static std::string MultiplierText(Characters character);
  // The character's name in upper case followed by "_TITLE", localized.
  static std::string TitleText(Characters character);
};

}  // namespace shamble

// One character's record in the roster: its body template, abilities, speed and party-point
// overrides, human behaviour and shooting values, and its unlock and upgrade record.
#pragma once
#include <string>
#include <vector>

#include "foundation/roster/shared_types.h"

namespace shamble {

struct CharacterVars {
  // Name of the object template a body of this character is made from (engine::Templates).
  std::string bodyTemplate;
  // Name of the character's picture in the collection screen.
  std::string icon;
  // Whether the character takes part in the game; raised on load by "EnabledOverrides" and on purchase.
  bool enabled = false;
  std::vector<SpecialZombieTypes> specialAttributes;

  // Zombie overrides; each applies only when the switch is set and the value is above 0
  // (non-zero for partyPointsWhenLocked).
  bool overrideZombieVars = false;
  float initialSpeed = 0;
  float maxSpeed = 0;
  int partyPointsWhenLocked = 0;

  // Human overrides; each applies only when the switch is set and the value is above 0.
  bool overrideHumanVars = false;
  float humanSpeed = 0;
  float speedDelta = 0;
  float panicSpeedMultiplier = 0;
  float getTiredTime = 0;
  float tiredCooldown = 0;

  // An armed human's shooting values, read without any switch.
  float shootRange = 0;
  float shootCooldown = 0;
  float waitBeforeShoot = 0;
  float aimTime = 0;

  // A ranged zombie's shooting values.
  float zombieShootCooldown = 0;
  float zombieShootRange = 0;

  std::vector<int> limboDuration;
  // Party points by upgrade level of an owned character.
  std::vector<int> partyPointsBonus;

  // The character's unlock and upgrade record, by name; the progression code resolves it.
  std::string extraInfo;

  bool HasAttribute(SpecialZombieTypes t) const;

  // The override rule: this character's value when its switch is set and the value is above 0,
  // else the shared tuning value passed in.
  float InitialSpeedOr(float tuning) const { return Pick(overrideZombieVars, initialSpeed, tuning); }
  float MaxSpeedOr(float tuning) const { return Pick(overrideZombieVars, maxSpeed, tuning); }
  int PartyPointsWhenLockedOr(int tuning) const {
    return overrideZombieVars && partyPointsWhenLocked != 0 ? partyPointsWhenLocked : tuning;
  }
  float HumanSpeedOr(float tuning) const { return Pick(overrideHumanVars, humanSpeed, tuning); }
  // Without the override the shared spread is raised to at least 0.3.
  float SpeedDeltaOr(float tuning) const {
    return overrideHumanVars && speedDelta > 0 ? speedDelta : (tuning < 0.3f ? 0.3f : tuning);
  }
  float PanicSpeedMultiplierOr(float tuning) const {
    return Pick(overrideHumanVars, panicSpeedMultiplier, tuning);
  }
  float GetTiredTimeOr(float tuning) const { return Pick(overrideHumanVars, getTiredTime, tuning); }
  float TiredCooldownOr(float tuning) const { return Pick(overrideHumanVars, tiredCooldown, tuning); }

  // Party points of one zombie of this character when owned at `upgradeLevel` (a saved
  // ZombieUpgradeLevel value): entries 0 .. upgradeLevel - 1 of partyPointsBonus, skipping indices past
  // the end of the list.
  int PartyPointsForLevel(int upgradeLevel) const;

 private:
  static float Pick(bool on, float own, float tuning) { return on && own > 0 ? own : tuning; }
};

}  // namespace shamble

/*
 * Builds the ability object for a kind and gives the abilities their shared groundwork: the
 * cooldown arithmetic, access to body, line and tuning, and the use log. SetLine and
 * SpecialActivate fill the references that the helpers read later. The helpers cope with a missing
 * body or line by returning nullptr or zero, so a caller has to check for nullptr itself.
 */
#include "line/abilities/special_zombie_attribute.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "foundation/roster/characters.h"
#include "line/abilities/boombox_zombie.h"
#include "line/abilities/coin_spawner_zombie.h"
#include "line/abilities/grabber_zombie.h"
#include "line/abilities/magnet_zombie.h"
#include "line/abilities/meleee_zombie.h"
#include "line/abilities/ranged_zombie.h"
#include "line/body/humanoid.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

std::unique_ptr<SpecialZombieAttribute> SpecialZombieAttribute::Create(SpecialZombieTypes type) {
  switch (type) {
    case SpecialZombieTypes::Melee:
      return std::make_unique<MeleeeZombie>();
    case SpecialZombieTypes::Ranged:
      return std::make_unique<RangedZombie>();
    case SpecialZombieTypes::CoinSpawner:
      return std::make_unique<CoinSpawnerZombie>();
    case SpecialZombieTypes::Grabber:
      return std::make_unique<GrabberZombie>();
    case SpecialZombieTypes::Boomboxer:
      return std::make_unique<BoomboxZombie>();
    case SpecialZombieTypes::Magnet:
      return std::make_unique<MagnetZombie>();
    default:
      return nullptr;
  }
}

bool SpecialZombieAttribute::CountDown(float& cooldown, float delta) {
  // With a cooldown of 0.1 and steps of 0.04 it goes 0.06, 0.02, 0, and the third call returns
  // true. Once at 0 it returns true on every call until the caller sets a new cooldown.
  cooldown = std::max(0.0f, cooldown - delta);
  if (cooldown < kTimeTolerance) cooldown = 0;
  return cooldown <= 0;
}

void SpecialZombieAttribute::SpecialActivate(Humanoid& body) {
  if (!humanoid) humanoid = &body;
  // Reads the kind from the kept body, which need not be the one passed in on a later reset.
  myLevel = linePorts().roster->GetZombieLevel(humanoid->MyType);
}

void SpecialZombieAttribute::SetLine(ZombieLine* line) {
  myLine = line;
}

Zombie* SpecialZombieAttribute::ZombiePart() const {
  Humanoid* body = humanoid.get();
  return body ? body->zombie.get() : nullptr;
}

engine::Vector3 SpecialZombieAttribute::Position() const {
  Humanoid* body = humanoid.get();
  return body ? body->transform().position() : engine::Vector3::zero();
}

const ZombieDataObject* SpecialZombieAttribute::Tuning() const {
  ZombieLine* line = myLine.get();
  // Null both without a line and with a line that has no tuning, so one check covers both.
  return line ? line->zombieVars : nullptr;
}

void SpecialZombieAttribute::LogUse(const char* what) const {
  if (!logUses) return;
  Humanoid* body = humanoid.get();
  const engine::Vector3 p = Position();
  // A stack buffer keeps this free of heap work; snprintf cuts longer text at 159 characters.
  char line[160];
  std::snprintf(line, sizeof line, "Ability: %s by %s at (%.2f, %.2f)", what,
                body ? CharacterName(body->MyType) : "?", p.x, p.z);
  engine::Log::Info(line);
}

}  // namespace shamble

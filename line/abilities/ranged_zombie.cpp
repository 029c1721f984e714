#include "line/abilities/ranged_zombie.h"

#include "foundation/roster/characters_data_object.h"
#include "line/body/humanoid.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

void RangedZombie::SetLine(ZombieLine* line) {
  myLine = line;
  if (!copMngr && line) copMngr = line->copMngr;
}

void RangedZombie::SpecialActivate(Humanoid& body) {
  SpecialZombieAttribute::SpecialActivate(body);
  Humanoid* me = humanoid.get();
  if (!copMngr) copMngr = linePorts().armed->CopRegistry();
  if (engine::Component* weapon = linePorts().armed->ArmZombieWeapon(*me, copMngr.get()); weapon && !myWeapon)
    myWeapon = weapon;
  shootCooldown = 0;
  const CharactersDataObject* roster = me->charactersInfo;
  if (!roster)
    if (ZombieLine* line = myLine.get()) roster = line->charactersVars;
  const CharacterVars* vars = roster ? roster->Vars(me->MyType) : nullptr;
  maxShootCooldown = vars ? vars->zombieShootCooldown : 0.0f;
  shootRangeSqr = vars ? vars->zombieShootRange * vars->zombieShootRange : 0.0f;
}

void RangedZombie::SpecialZombieStaggeredUpdate(float realDelta) {
  if (!CountDown(shootCooldown, realDelta)) return;
  Humanoid* body = humanoid.get();
  engine::Component* weapon = myWeapon.get();
  engine::GameObject* registry = copMngr.get();
  // A body without a weapon (a character given the gun by mistake) or a scene without armed humans:
  // nothing to shoot with, or at.
  if (!body || !weapon || !registry) return;
  engine::GameObject* target = linePorts().armed->FindClosestArmedHuman(*registry, Position());
  if (!target) return;
  const engine::Vector3 from = Position();
  const engine::Vector3 to = target->transform().position();
  if ((to - from).sqrMagnitude() > shootRangeSqr) return;
  const engine::Vector3 flat(to.x - from.x, 0, to.z - from.z);
  // A target straight above or below has no direction to shoot along.
  if (!(flat.sqrMagnitude() > 1e-12f)) return;
  shootCooldown = maxShootCooldown;
  linePorts().armed->ShootWeapon(*weapon, body->transform(), flat.normalized());
  LogUse("Ranged shot");
}

}  // namespace shamble

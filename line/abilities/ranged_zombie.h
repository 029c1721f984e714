// The gun: a zombie that shoots the nearest armed human in range with its body's weapon (zombie
// bullets), then waits its cooldown.
#pragma once
#include "line/abilities/special_zombie_attribute.h"

namespace shamble {

class RangedZombie : public SpecialZombieAttribute {
 public:
  // Reset: the cop registry and the body's weapon (armed for zombie bullets), the roster's shooting
  // values of the body's kind; ready at once.
  void SpecialActivate(Humanoid& body) override;
  // When the zombie joins a line: the line's cop registry, if none is known yet.
  void SetLine(ZombieLine* line) override;
  // Player's line, staggered: shoots when ready and an armed human is in range. Without a weapon, a
  // registry or a target there is no shot (and the next update tries again).
  void SpecialZombieStaggeredUpdate(float realDelta) override;

  float ShootCooldown() const { return shootCooldown; }
  engine::Component* Weapon() const { return myWeapon.get(); }

 protected:
  engine::Ref<engine::Component> myWeapon;
  engine::Ref<engine::GameObject> copMngr;
  float shootCooldown = 0;
  float maxShootCooldown = 0;
  float shootRangeSqr = 0;
};

}  // namespace shamble

// What a zombie knows of a bullet that touches it: which side fired it. The field's bullet derives
// from it; its two triggers ("Bullet" on the bullet, "BulletLimbo" on a child) both lead here.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class LineBullet : public engine::Component {
 public:
  // True for a bullet fired by a human.
  bool HumanBullet() const { return humanBullet; }

  // True when the bullet whose trigger sits on this object (or a parent) may kill a zombie: only
  // bullets fired by humans do; a zombie's own bullets never kill zombies. A trigger without a bullet
  // behind it kills.
  static bool KillsZombies(const engine::GameObject& bulletObject) {
    const LineBullet* b = bulletObject.GetComponentInParent<LineBullet>();
    return !b || b->HumanBullet();
  }

 protected:
  bool humanBullet = false;
};

}  // namespace shamble

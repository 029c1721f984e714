// What a zombie knows of a bullet that touches it: which side, and which body, fired it. The field's
// bullet derives from it; its two triggers ("Bullet" on the bullet, "BulletLimbo" on a child) both
// lead here.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class LineBullet : public engine::Component {
 public:
  // True for a bullet fired by a human.
  bool HumanBullet() const { return humanBullet; }
  // The object that fired it (a ranged zombie's body, an armed human), or nullptr.
  engine::GameObject* Shooter() const { return owner.get(); }

  // The bullet whose trigger sits on this object (or a parent), or nullptr for a trigger without one.
  static const LineBullet* Of(const engine::GameObject& bulletObject) {
    return bulletObject.GetComponentInParent<LineBullet>();
  }

 protected:
  bool humanBullet = false;
  engine::Ref<engine::GameObject> owner;
};

}  // namespace shamble

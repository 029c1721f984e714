// The magnet: a zombie that pulls the coins near it toward itself every fixed step, with a magnet
// effect from the lines manager's pool following it while a coin is in range.
#pragma once
#include "line/abilities/special_zombie_attribute.h"

namespace shamble {

class MagnetZombie : public SpecialZombieAttribute {
 public:
  // Reset: the line's magnet speed and radius; the effect goes back to its pool.
  void SpecialActivate(Humanoid& body) override;
  // When the zombie joins a line: the effect goes back to its pool.
  void SetLine(ZombieLine* line) override;
  // The magnet does nothing on the staggered schedule.
  void SpecialZombieStaggeredUpdate(float) override {}
  // Player's line, every fixed step: attracts coins in range; the effect shows only while one is.
  void SpecialZombieUpdate() override;
  // When the zombie dies: the effect goes back to its pool.
  void KillZombie() override { ReleaseFX(); }

  engine::GameObject* MagnetFX() const { return magnetFX.get(); }

 private:
  void ReleaseFX();

  float magnetSpeed = 0;
  float magnetRadius = 0;
  engine::Ref<engine::GameObject> magnetFX;
};

}  // namespace shamble

// The bat: a zombie that stuns every human in reach, then waits its cooldown; a swing effect plays
// while it hits.
#pragma once
#include <vector>

#include "line/abilities/special_zombie_attribute.h"

namespace shamble {

class Human;

class MeleeeZombie : public SpecialZombieAttribute {
 public:
  // Reset: ready at once, with the line's melee tuning.
  void SpecialActivate(Humanoid& body) override;
  // Player's line, staggered: the swing follows the zombie; stuns the humans in reach when ready.
  void SpecialZombieStaggeredUpdate(float realDelta) override;

  float BatCooldown() const { return batCooldown; }
  engine::GameObject* SwingFX() const { return swingFX.get(); }

 protected:
  float batCooldown = 0;
  float maxBatCooldown = 0;
  float batRangeSqr = 0;
  float batStunTime = 0;
  engine::Ref<engine::GameObject> swingFX;

 private:
  // The humans a swing stunned: one list for every bat, kept between swings and made room for a
  // full beach of humans from the start, so a bat's first swing in a run allocates nothing either.
  static std::vector<Human*>& Stunned();
};

}  // namespace shamble

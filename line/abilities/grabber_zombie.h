// The long arms: a zombie that pulls one human in reach into its line, then waits its cooldown; with
// nobody in reach it looks again 0.1 s later.
#pragma once
#include "line/abilities/special_zombie_attribute.h"

namespace shamble {

class GrabberZombie : public SpecialZombieAttribute {
 public:
  static constexpr float kRetryTime = 0.1f;

  // Reset: the line's grab cooldown and range, ready at once.
  void SpecialActivate(Humanoid& body) override;
  // Player's line, staggered: when ready, grabs the first human in reach.
  void SpecialZombieStaggeredUpdate(float realDelta) override;

  float Cooldown() const { return curGrabCooldown; }

 private:
  float maxGrabCooldown = 0;
  float grabRange = 0;
  float curGrabCooldown = 0;
};

}  // namespace shamble

// The detector: a zombie that drops up to two coins two cells to either side of its way, then waits
// its cooldown whether or not a coin fell.
#pragma once
#include "line/abilities/special_zombie_attribute.h"

namespace shamble {

class CoinSpawnerZombie : public SpecialZombieAttribute {
 public:
  // What the downward ray over a coin cell may hit; set at the first set-up ("Floor", "Player",
  // "Enemy", "Pickup"), so only a cell whose first hit is the floor gets a coin.
  int coinSpawnLayer = 0;

  // Reset: the line's coin cooldown, ready at once.
  void SpecialActivate(Humanoid& body) override;
  // Player's line, staggered: when ready, tries the two cells beside the zombie across its way.
  void SpecialZombieStaggeredUpdate(float realDelta) override;

  float Cooldown() const { return curCoinSpawnCooldown; }

 private:
  void TrySpawnDetectoristCoin(int x, int z);

  float maxCoinSpawnCooldown = 0;
  float curCoinSpawnCooldown = 0;
  bool bInitMask = false;
};

}  // namespace shamble

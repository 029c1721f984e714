/*
 * Drops coins beside a moving zombie by reusing inactive objects from its line's coin container;
 * it creates none. When the cooldown has run out, the staggered update picks two cells across the
 * direction of travel, and each goes through its own checks of map, floor and free coin.
 */
#include "line/abilities/coin_spawner_zombie.h"

#include <cmath>
#include <string>

#include "engine/core/layer_mask.h"
#include "engine/physics/physics.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/map_manager.h"
#include "line/body/humanoid.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

void CoinSpawnerZombie::SpecialActivate(Humanoid& body) {
  SpecialZombieAttribute::SpecialActivate(body);
  const ZombieDataObject* t = Tuning();
  maxCoinSpawnCooldown = t ? t->coinSpawnCooldown : 0.0f;
  curCoinSpawnCooldown = 0;
  if (!bInitMask) {
    coinSpawnLayer = engine::LayerMask::GetMask("Floor", "Player", "Enemy", "Pickup");
    bInitMask = true;
  }
}

void CoinSpawnerZombie::SpecialZombieStaggeredUpdate(float realDelta) {
  if (!CountDown(curCoinSpawnCooldown, realDelta)) return;
  Humanoid* body = humanoid.get();
  // Leaves before the cooldown restarts, so a missing body does not cost a wait.
  if (!body) return;
  curCoinSpawnCooldown = maxCoinSpawnCooldown;
  const engine::Vector3 v = body->GetVel();
  const engine::Vector3 p = Position();
  const int x = MapManager::CellCoord(p.x);
  const int z = MapManager::CellCoord(p.z);
  // The larger velocity component decides the way. At cell (10, 5) with velocity (3, 0, 1) the
  // cells are (10, 7) and (10, 3); standing still takes the other branch, giving (12, 5) and (8,
  // 5).
  if (std::fabs(v.x) > std::fabs(v.z)) {
    TrySpawnDetectoristCoin(x, z + 2);
    TrySpawnDetectoristCoin(x, z - 2);
  } else {
    TrySpawnDetectoristCoin(x + 2, z);
    TrySpawnDetectoristCoin(x - 2, z);
  }
}

void CoinSpawnerZombie::TrySpawnDetectoristCoin(int x, int z) {
  if (MapManager::IsOutOfBounds(x, z) || !MapManager::IsTileValid(x, z, true, true)) return;
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  engine::RaycastHit hit;
  // The ray starts 5 above the zombie's height and runs 10 down, so it finds floors up to 5 higher
  // or lower.
  if (!engine::Physics::Raycast(engine::Vector3(fx, Position().y + 5.0f, fz), engine::Vector3(0, -1, 0), hit,
                                10.0f, coinSpawnLayer))
    return;
  static const std::string kFloor = "Floor";
  engine::Collider* hitCollider = hit.collider.get();
  if (!hitCollider || !hitCollider->gameObject()->CompareTag(kFloor)) return;
  ZombieLine* line = myLine.get();
  engine::GameObject* coins = line ? line->coinContainer.get() : nullptr;
  if (!coins) return;
  engine::GameObject* coin = nullptr;
  // Takes the first inactive child; when all are in use, no coin falls.
  for (int i = 0; i < coins->childCount() && !coin; ++i)
    if (engine::GameObject* c = coins->GetChild(i); c && !c->activeSelf()) coin = c;
  if (!coin) return;
  const engine::Vector3 at(fx, hit.point.y + 0.5f, fz);
  // Placed before it is activated, so the coin is not active at its old position.
  coin->transform().setPosition(at);
  coin->SetActive(true);
  static const std::string kDustPoof = "DustPoof";
  FXManager::SpawnFX(kDustPoof, at);
  // Reached only when a coin was placed, so a pair of coins counts twice.
  linePorts().stats->IncrementIntStat("STAT_GENERATE_COINS", 1);
  linePorts().stats->IncrementIntStat("STAT_GENERATE_COINS_PER_GAME", 1);
  LogUse("CoinSpawner dropped a coin");
}

}  // namespace shamble

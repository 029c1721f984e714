/*
 * Looks up the separately built threat parts of the scene and fills in the references between
 * them. Wire does all the work and holds no state, so it can run again after parts appear; a part
 * it cannot find leaves the existing link as it was.
 */
#include "field/armed/threat_wiring.h"

#include "engine/core/scene.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/armed/cop_manager.h"
#include "field/humans/humans_manager.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "field/weapons/bullets_manager.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"

namespace shamble {

namespace {

// Returns the container of the first pool of that kind, or nullptr when there is no registry or no
// such pool.
engine::GameObject* ContainerOf(const HumansManager* humans, Characters kind) {
  if (!humans) return nullptr;
  for (const HumanoidPool& p : humans->pools)
    if (p.type == kind) return p.pool.get();
  return nullptr;
}

}  // namespace

CopManager* ThreatWiring::AddToScene() {
  engine::GameObject* obj = engine::GameObject::Create("CopManager");
  auto* cops = obj->AddComponent<CopManager>();
  // The order of the two Start calls on this object does not matter, because Wire collects the
  // bodies again after setting the containers.
  obj->AddComponent<ThreatWiring>();
  return cops;
}

void ThreatWiring::Start() {
  Wire();
}

void ThreatWiring::Wire() {
  CopManager* cops = CopManager::Instance();
  engine::Ref<ZombieLinesMngr> lines = engine::FindObjectOfType<ZombieLinesMngr>();
  BulletsManager* bullets = engine::FindObjectOfType<BulletsManager>();
  AirStrikeManager* strikes = engine::FindObjectOfType<AirStrikeManager>();
  engine::Ref<ActsManager> acts = engine::FindObjectOfType<ActsManager>();
  const HumansManager* humans = HumansManager::Instance();

  // The armed humans' registry: the lines it picks targets from, the bullets its weapons fire, the
  // armed body pools.
  if (cops) {
    if (lines) cops->zombieLines = lines;
    if (bullets) cops->bulletsMngr = bullets;
    if (auto* c = ContainerOf(humans, Characters::Cop)) cops->copsContainer = c;
    if (auto* c = ContainerOf(humans, Characters::Swat)) cops->swatContainer = c;
    if (auto* c = ContainerOf(humans, Characters::Soldier)) cops->armyContainer = c;
    if (auto* c = ContainerOf(humans, Characters::Navy)) cops->navyContainer = c;
    // Has to follow the assignments above: it walks the containers and passes bulletsMngr on to
    // the weapons.
    cops->CollectArmedHumans();
  }

  // The acts' threat routines.
  if (ActsManager* a = acts.get()) {
    if (strikes) a->airStrikeMngr = strikes;
    if (lines && lines->PlayerController()) a->playerController = lines->PlayerController();
    // The beach's enemy entrances (built with the beach from beach.json).
    a->enemyZombieSpawns.clear();
    // The list was just emptied, so wiring twice does not enter an entrance twice.
    for (EnemyZombieSpawnPoint* p : engine::FindObjectsOfType<EnemyZombieSpawnPoint>())
      a->enemyZombieSpawns.emplace_back(p);
  }
}

}  // namespace shamble

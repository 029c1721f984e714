#include "field/armed/threat_wiring.h"

#include "engine/core/scene.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/armed/armed_human.h"
#include "field/armed/cop_manager.h"
#include "field/humans/humans_hooks.h"
#include "field/humans/humans_manager.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/weapon.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/line_services.h"
#include "line/line/zombie_line.h"

namespace shamble {

namespace {

engine::GameObject* ContainerOf(const HumansManager* humans, Characters kind) {
  if (!humans) return nullptr;
  for (const HumanoidPool& p : humans->pools)
    if (p.type == kind) return p.pool.get();
  return nullptr;
}

// The player's line, through the lines manager's player controller (the controller base's API).
ZombieLine* PlayerLine(const engine::Ref<ZombieLinesMngr>& lines) {
  ZombieLinesMngr* m = lines.get();
  ZombieController* player = m ? m->PlayerController() : nullptr;
  return player ? player->MyLine.get() : nullptr;
}

Zombie* PlayerHead(const engine::Ref<ZombieLinesMngr>& lines) {
  ZombieLine* line = PlayerLine(lines);
  return line ? line->GetHeadZombie() : nullptr;
}

}  // namespace

CopManager* ThreatWiring::AddToScene() {
  engine::GameObject* obj = engine::GameObject::Create("CopManager");
  auto* cops = obj->AddComponent<CopManager>();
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
    cops->CollectArmedHumans();
    humansHooks().FindClosestZombie = [](const engine::Vector3& position,
                                         bool copRule) -> engine::GameObject* {
      CopManager* registry = CopManager::Instance();
      Zombie* z = registry ? registry->FindClosestZombie(position, copRule) : nullptr;
      return z ? z->gameObject() : nullptr;
    };
  }

  // The player's ranged zombies shoot with their body's weapon at the nearest armed human.
  LineServices& line = lineServices();
  line.CopRegistry = []() -> engine::GameObject* {
    CopManager* registry = CopManager::Instance();
    return registry ? registry->gameObject() : nullptr;
  };
  line.FindClosestArmedHuman = [](engine::GameObject& registry, const engine::Vector3& from) -> engine::GameObject* {
    CopManager* cops = registry.GetComponent<CopManager>();
    engine::Transform* t = cops ? cops->FindClosestArmedHuman(from) : nullptr;
    return t ? t->gameObject() : nullptr;
  };
  line.ArmZombieWeapon = [](Humanoid& body, engine::GameObject* registry) -> engine::Component* {
    ArmedHuman* armed = body.GetComponent<ArmedHuman>();
    Weapon* weapon = armed ? armed->myWeapon.get() : body.GetComponent<Weapon>();
    if (!weapon) return nullptr;
    weapon->bHumanWeapon = false;
    if (!weapon->bulletsMngr && registry)
      if (CopManager* cops = registry->GetComponent<CopManager>()) weapon->bulletsMngr = cops->bulletsMngr;
    if (armed && armed->aimEffect) armed->aimEffect->SetActive(false);
    return weapon;
  };
  line.ShootWeapon = [](engine::Component& weapon, engine::Transform& shooter, const engine::Vector3& direction) {
    if (auto* w = dynamic_cast<Weapon*>(&weapon)) w->ShootWeapon(&shooter, &shooter, &shooter, direction);
  };

  // The air strikes: the wave and distances of the current act, the player's head and shield, and
  // the camera shake of the player's own controller.
  if (strikes) {
    AirStrikeHooks& h = strikes->hooks;
    if (acts) {
      h.curWave = [acts] { return acts ? acts->GetCurWave() : 0; };
      h.airStrikeDistMin = [acts] {
        const Act* act = acts ? acts->CurrentAct() : nullptr;
        return act ? act->airStrikeDistMin : 0;
      };
      h.airStrikeDistMax = [acts] {
        const Act* act = acts ? acts->CurrentAct() : nullptr;
        return act ? act->airStrikeDistMax : 0;
      };
    }
    if (lines) {
      h.headZombie = [lines]() -> engine::GameObject* {
        Zombie* head = PlayerHead(lines);
        return head ? head->gameObject() : nullptr;
      };
      h.GetVel = [lines] {
        Zombie* head = PlayerHead(lines);
        return head ? head->GetVel() : engine::Vector3{};
      };
      h.HasShield = [lines] {
        ZombieLine* line = PlayerLine(lines);
        return line && line->HasShield();
      };
      h.TryShakeCam = [lines] {
        if (auto* p = dynamic_cast<PlayerZombieController*>(lines ? lines->PlayerController() : nullptr))
          p->TryShakeCam();
      };
    }
  }

  // The acts' threat routines.
  if (ActsManager* a = acts.get()) {
    if (strikes) a->airStrikeMngr = strikes;
    if (lines && lines->PlayerController()) a->playerController = lines->PlayerController();
    // The beach's enemy entrances (built with the beach from beach.json).
    a->enemyZombieSpawns.clear();
    for (EnemyZombieSpawnPoint* p : engine::FindObjectsOfType<EnemyZombieSpawnPoint>())
      a->enemyZombieSpawns.emplace_back(p);
  }
}

}  // namespace shamble

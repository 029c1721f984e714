// The acts manager's threat routines: armed humans of each kind (burst, then single spawns on the
// kind's cooldown), enemy lines and air strikes, driven by the timers and flags the act change sets.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/services/random.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/armed/armed_body.h"
#include "field/ports.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "field/spawning/spawn_point.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/fx_manager.h"
#include "foundation/ports.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"

namespace shamble {

namespace {

// At most this many controllers in use (the player's included) when a new enemy line is tried.
constexpr int kMaxUsedControllersForEnemyLine = 5;
constexpr int kEnemyLineMin = 2, kEnemyLineMax = 5;
constexpr double kBurstSpacing = 0.3;

engine::GameObject* FirstIdle(engine::GameObject* container) {
  if (!container) return nullptr;
  for (int i = 0; i < container->childCount(); ++i)
    if (engine::GameObject* c = container->GetChild(i); c && !c->activeSelf()) return c;
  return nullptr;
}

void LogThreat(const char* text) {
  engine::Log::Info(text);
}

}  // namespace

const HumanoidPool* ActsManager::FirstPoolOf(Characters kind) const {
  for (const HumanoidPool& p : humanoidPools)
    if (p.type == kind && p.pool) return &p;
  return nullptr;
}

bool ActsManager::SpawnArmed(ArmedHumanType type, bool burst, bool tutorialDone, bool passedUnlock,
                             bool& noPool) {
  const Characters kind = ArmedBody::CharacterOf(type);
  const HumanoidPool* pool = FirstPoolOf(kind);
  noPool = pool == nullptr;
  if (!pool) return false;
  if (!tutorialDone && !CanSpawnDuringTutorial(*pool, passedUnlock)) return false;
  SpawnerManager* spawner = SpawnerManager::Initialized() ? SpawnerManager::Instance() : nullptr;
  if (!spawner || !spawner->SpawnFromPool(pool->pool.get(), SpawnPoint::Human, burst, false)) return false;
  fieldPorts().services->SpawnHuman(kind);
  char line[96];
  std::snprintf(line, sizeof line, "Threats: %s %s spawned", ArmedHumanTypeName(type),
                burst ? "burst member" : "single");
  LogThreat(line);
  return true;
}

engine::Sequence ActsManager::ArmedHumanRoutine(ArmedHumanType type) {
  for (;;) {
    if (SpawnTimeOf(type) < 0) {
      co_await engine::NextFrame();
      continue;
    }
    const bool tutorialDone = foundationPorts().screens->IsTutorialCompleted();
    const bool passedUnlock =
        actsInfo && fieldPorts().screens->PassedTutorial(actsInfo->unlockNewZombieAfterThisStep);
    // The burst is owed only after a real act change; a resume after a continue left it done (or
    // empty), so the act's burst is never sent twice.
    auto owed = doneInitialArmedSpawn.find(type);
    if (owed != doneInitialArmedSpawn.end() && !owed->second.done) {
      owed->second.done = true;
      bool failed = false;
      // The amount is read again before each member: a real act change during the burst applies.
      for (int i = 0; !failed && i < doneInitialArmedSpawn[type].amount; ++i) {
        bool noPool = false;
        if (!SpawnArmed(type, true, tutorialDone, passedUnlock, noPool) && !noPool) failed = true;
        co_await engine::WaitSeconds(kBurstSpacing);
      }
      if (failed) {
        char line[80];
        std::snprintf(line, sizeof line, "Threats: %s burst ended early", ArmedHumanTypeName(type));
        LogThreat(line);
      }
    }
    // A wait of 0 s still yields one frame, so a cooldown of 0 spawns once per frame.
    co_await engine::WaitSeconds(std::max(0.0f, SpawnTimeOf(type)));
    if (SpawnTimeOf(type) < 0) continue;  // switched off meanwhile
    bool noPool = false;
    SpawnArmed(type, false, foundationPorts().screens->IsTutorialCompleted(),
               actsInfo && fieldPorts().screens->PassedTutorial(actsInfo->unlockNewZombieAfterThisStep),
               noPool);
  }
}

engine::Sequence ActsManager::EnemyLineRoutine() {
  for (;;) {
    if (!bSpawnEnemyZombies) {
      co_await engine::NextFrame();
      continue;
    }
    // A wait under way is not cut short: an act change that switches enemy lines off meanwhile
    // still lets this try go ahead.
    co_await engine::WaitSeconds(std::max(0.0f, spawnEnemyZombieTimer));
    TrySpawnEnemyLine();
  }
}

bool ActsManager::TrySpawnEnemyLine() {
  ZombieController* player = playerController.get();
  ZombieLinesMngr* lines = player ? player->Manager() : nullptr;
  if (!lines || lines->NumUsedControllers() > kMaxUsedControllersForEnemyLine) return false;
  ZombieController* ctl = lines->GetAvailableController(false);
  if (!ctl || ctl == player) return false;
  ZombieLine* line = ctl->MyLine.get();
  // Nowhere to enter (the list is empty) or a broken entry: nothing happens.
  if (!line || enemyZombieSpawns.empty()) return false;
  // The pools are shuffled, then the length is drawn, then the spawn point.
  MathHelpers::Shuffle(humanoidPools);
  const int n = engine::Random::Range(kEnemyLineMin, kEnemyLineMax + 1);
  const int pick = engine::Random::Range(0, static_cast<int>(enemyZombieSpawns.size()));
  EnemyZombieSpawnPoint* entry = enemyZombieSpawns[static_cast<std::size_t>(pick)].get();
  if (!entry || !entry->spawnPoint || !entry->entryPoint) return false;
  const engine::Vector3 S = entry->spawnPoint->transform().position();
  const engine::Vector3 E = entry->entryPoint->transform().position();
  static const std::string kZombieSpawn = "ZombieSpawn";
  static const int kAIZombieLayer = engine::LayerMask::NameToLayer("AIZombie");
  int m = 0;
  for (const HumanoidPool& pool : humanoidPools) {
    if (ArmedHumanTypesSet.count(pool.type)) continue;
    const CharacterVars* vars = charactersInfo ? charactersInfo->Vars(pool.type) : nullptr;
    if (!vars || !vars->enabled) continue;
    engine::GameObject* member = FirstIdle(pool.pool.get());
    if (!member) continue;
    Humanoid* body = member->GetComponent<Humanoid>();
    Zombie* zombie = body ? body->zombie.get() : nullptr;
    if (!zombie) continue;
    if (auto* own = member->GetComponent<engine::Collider>()) own->setEnabled(false);
    if (engine::Collider* grabber = body->grabberCollider.get()) grabber->setEnabled(false);
    ctl->SetOutOfMap(entry);
    member->transform().setPosition(S);
    body->bIsHuman = false;
    zombie->AddOldPos(S);
    member->SetActive(true);
    if (HumanoidAgent* agent = body->GetAgent()) agent->setEnabled(false);
    if (m == 0) {
      ctl->InitializeActEnemyLine(zombie);
      FXManager::SpawnFX(kZombieSpawn, S);
    } else {
      line->AddZombieToQueue(member, true);
    }
    if (!member->activeSelf()) {
      line->GameOver(false);
      ctl->setEnabled(false);
      LogThreat("Threats: enemy line failed to form and was ended");
      return false;
    }
    zombie->SetVel(E - S);
    member->setLayer(kAIZombieLayer);
    if (++m == n) break;
  }
  if (m == 0) return false;
  char text[96];
  std::snprintf(text, sizeof text, "Threats: enemy line of %d built at (%.1f, %.1f)", m, S.x, S.z);
  LogThreat(text);
  return true;
}

engine::Sequence ActsManager::AirStrikeRoutine() {
  for (;;) {
    if (!bDoAirStrikes) {
      co_await engine::NextFrame();
      continue;
    }
    // As with enemy lines, the strike that was waited for is dropped even if the act changed.
    co_await engine::WaitSeconds(std::max(0.0f, airStrikesTimer));
    if (AirStrikeManager* strikes = airStrikeMngr.get()) {
      LogThreat("Threats: air strike");
      strikes->DropAirStrike();
    }
  }
}

}  // namespace shamble

// The acts manager's spawning schedule: civilians (the cap, the tutorial's zombie, the zombie of the
// cycle, the weighted groups), the initial humans, the living background, coins, power-ups and sand
// castles on their cooldowns, and clearing the humans. Every spawn takes an idle member of a pool and
// places it through the spawner; nothing is allocated per attempt.
#include <bitset>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/services/random.h"
#include "field/acts/acts_manager.h"
#include "field/humans/humans_manager.h"
#include "field/ports.h"
#include "field/spawning/spawn_point.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"

namespace shamble {

namespace {

// Seconds between two initial humans.
constexpr double kInitialHumanSpacing = 0.3;
// Kinds the living background gathers around the player: the two sunbathers and two of act 0.
constexpr int kBackgroundKinds = 4;
// During the tutorial a kind this close to its unlock is kept off the beach.
constexpr int kTutorialUnlockMargin = 10;

using KindSet = std::bitset<kCharacterCount>;

// The spawner when it exists; never creates one.
SpawnerManager* Spawner() {
  return SpawnerManager::Initialized() ? SpawnerManager::Instance() : nullptr;
}

bool TutorialCompleted() {
  return foundationPorts().screens->IsTutorialCompleted();
}

bool OnFirstTutorial() {
  return foundationPorts().screens->OnFirstTutorial();
}

bool IsSunbather(Characters c) {
  return c == Characters::SunbatherMale || c == Characters::SunbatherFemale;
}

engine::GameObject* FirstIdle(engine::GameObject* container) {
  if (!container) return nullptr;
  for (int i = 0; i < container->childCount(); ++i)
    if (engine::GameObject* child = container->GetChild(i); !child->activeSelf()) return child;
  return nullptr;
}

int ActiveMembers(engine::GameObject* container) {
  if (!container) return 0;
  int n = 0;
  for (int i = 0; i < container->childCount(); ++i) n += container->GetChild(i)->activeSelf() ? 1 : 0;
  return n;
}

// The zombie of the cycle, when the save and a server answer allow one: a kind, or -1.
int ZombieOfTheCycle() {
  static const std::string kKey = "ZombieCycle_CurrentZombie";
  if (!SaveManager::Initialized() || !TimeManager::Initialized()) return -1;
  TimeManager* time = TimeManager::Instance();
  SaveManager* save = SaveManager::Instance();
  if (!time || !save || !time->HasReceivedServerTime()) return -1;
  return save->GetIntSaveData(kKey, 0);
}

}  // namespace

bool ActsManager::CanSpawnDuringTutorial(const HumanoidPool& pool, bool passedUnlockTutorial) const {
  if (pool.type == Characters::Civilian) return true;
  if (actsInfo && pool.type == actsInfo->tutorialZombieToUnlock) return passedUnlockTutorial;
  const long long remaining =
      static_cast<long long>(fieldPorts().progression->HumansLeftToUnlock(pool.type)) -
      ActiveMembers(pool.pool.get());
  return remaining > kTutorialUnlockMargin;
}

bool ActsManager::SpawnFrom(engine::GameObject* container, int pointType, bool anyType, const char* what) {
  SpawnerManager* spawner = Spawner();
  engine::GameObject* member = FirstIdle(container);
  if (!spawner || !member) return false;
  if (!spawner->SpawnFromPool(container, pointType, anyType, false)) return false;
  const engine::Vector3 at = member->transform().position();
  char line[160];
  std::snprintf(line, sizeof line, "Spawn: %s at (%.1f, %.1f)", what, static_cast<double>(at.x),
                static_cast<double>(at.z));
  engine::Log::Info(line);
  return true;
}

bool ActsManager::TrySpawnKind(Characters kind, bool gated, bool tutorialCompleted, bool passedUnlock) {
  const bool anyType = !IsSunbather(kind);
  for (const HumanoidPool& pool : humanoidPools) {
    if (pool.type != kind) continue;
    if (gated && !tutorialCompleted && !CanSpawnDuringTutorial(pool, passedUnlock)) continue;
    if (SpawnFrom(pool.pool.get(), SpawnPoint::Human, anyType, CharacterName(kind))) {
      fieldPorts().services->SpawnHuman(kind);
      return true;
    }
  }
  return false;
}

bool ActsManager::SpawnNormalHuman() {
  if (HumansManager* registry = HumansManager::Instance())
    if (registry->GetActiveHumansAmount() > maxActiveCivilians) return true;  // a full cooldown first

  const bool completed = TutorialCompleted();
  const bool passedUnlock =
      actsInfo && fieldPorts().screens->PassedTutorial(actsInfo->unlockNewZombieAfterThisStep);

  // The tutorial's zombie, one attempt in two once its step is passed.
  if (!completed && passedUnlock && engine::Random::Range(0, 2) == 0 &&
      TrySpawnKind(actsInfo->tutorialZombieToUnlock, false, completed, passedUnlock))
    return true;

  // The zombie of the cycle, at its chance; armed kinds never come this way.
  const float zotwChance = zombieInfo ? zombieInfo->ZOTWSpawnChance() : 0.0f;
  if (engine::Random::Range(0.0f, 100.0f) <= zotwChance) {
    const int zotw = ZombieOfTheCycle();
    if (IsValidCharacter(zotw) && !ArmedHumanTypesSet.count(static_cast<Characters>(zotw))) {
      const Characters kind = static_cast<Characters>(zotw);
      const CharacterVars* vars = charactersInfo ? charactersInfo->Vars(kind) : nullptr;
      if (!vars || !vars->enabled) return false;
      if (TrySpawnKind(kind, true, completed, passedUnlock)) return true;
    }
  }

  // The weighted pick: the first group whose running sum of weights reaches the roll.
  const float roll = engine::Random::Range(0.0f, 100.0f);
  const CivilianSpawns* group = nullptr;
  float sum = 0;
  for (const CivilianSpawns& g : curPossibleCivilianSpawns) {
    sum += g.rateOfAppearance;
    if (roll <= sum) {
      group = &g;
      break;
    }
  }
  if (!group) return false;

  // Its distinct characters in roster order, one of them uniformly.
  KindSet listed;
  for (Characters c : group->type)
    if (IsValidCharacter(static_cast<int>(c))) listed.set(static_cast<std::size_t>(c));
  const int count = static_cast<int>(listed.count());
  if (count == 0) return false;
  int pick = engine::Random::Range(0, count);
  Characters kind = Characters::Civilian;
  for (int i = 0; i < kCharacterCount; ++i)
    if (listed.test(static_cast<std::size_t>(i)) && pick-- == 0) {
      kind = static_cast<Characters>(i);
      break;
    }
  const CharacterVars* vars = charactersInfo ? charactersInfo->Vars(kind) : nullptr;
  if (!vars || !vars->enabled) return false;

  for (const HumanoidPool& pool : humanoidPools) {
    if (pool.type != kind) continue;
    if (!completed && !CanSpawnDuringTutorial(pool, passedUnlock)) continue;
    // Done whether or not it was placed: a beach without a free point waits a full cooldown.
    if (SpawnFrom(pool.pool.get(), SpawnPoint::Human, false, CharacterName(kind)))
      fieldPorts().services->SpawnHuman(kind);
    return true;
  }
  return false;
}

float ActsManager::CivilianCooldown() const {
  const Act* act = CurrentAct();
  if (!act) return 1.0f;  // no acts: nothing can be picked, so a slow retry
  return act->randomizeHumanSpawnCooldown
             ? engine::Random::Range(act->randHumanSpawnCooldownMin, act->randHumanSpawnCooldownMax)
             : act->humanSpawnCooldown;
}

engine::Sequence ActsManager::CivilianRoutine() {
  for (;;) {
    co_await engine::WaitSeconds(CivilianCooldown());
    // A failing attempt is tried again every frame until one counts as done.
    while (fieldPorts().player->IsPlayerInputLocked() || !SpawnNormalHuman()) co_await engine::NextFrame();
  }
}

engine::Sequence ActsManager::SpawnInitialHumans() {
  // Run by the spawner: it may outlive this manager.
  const engine::Ref<ActsManager> self(this);
  if (OnFirstTutorial()) co_return;
  for (int i = curHumans;; ++i) {
    if (!self || !charactersInfo || static_cast<float>(i) >= charactersInfo->InitialHumansAmount()) co_return;
    SpawnNormalHuman();
    co_await engine::WaitSeconds(kInitialHumanSpacing);
  }
}

void ActsManager::CreateLivingBackground() {
  curHumans = 0;

  // The kinds: both sunbathers, then kinds drawn from act 0's first group (an entry listed twice is
  // twice as likely) until there are four. Only kinds not yet chosen are drawn, so the draws end
  // even when the group cannot supply two more.
  KindSet kinds;
  kinds.set(static_cast<std::size_t>(Characters::SunbatherFemale));
  kinds.set(static_cast<std::size_t>(Characters::SunbatherMale));
  const Act* act0 = ActCount() > 0 ? &actsInfo->acts.front() : nullptr;
  if (act0 && !act0->civilianSpawns.empty()) {
    const std::vector<Characters>& entries = act0->civilianSpawns.front().type;
    while (static_cast<int>(kinds.count()) < kBackgroundKinds) {
      int open = 0;
      for (Characters c : entries)
        if (IsValidCharacter(static_cast<int>(c)) && !kinds.test(static_cast<std::size_t>(c))) ++open;
      if (open == 0) break;
      int pick = engine::Random::Range(0, open);
      for (Characters c : entries)
        if (IsValidCharacter(static_cast<int>(c)) && !kinds.test(static_cast<std::size_t>(c)) &&
            pick-- == 0) {
          kinds.set(static_cast<std::size_t>(c));
          break;
        }
    }
  }
  if (static_cast<int>(kinds.count()) < kBackgroundKinds)
    engine::Log::Warning(
        "Acts: act 0's first civilian group lacks two kinds besides the sunbathers; the "
        "living background has fewer kinds");

  const bool completed = TutorialCompleted();
  const bool passedUnlock =
      actsInfo && fieldPorts().screens->PassedTutorial(actsInfo->unlockNewZombieAfterThisStep);
  const bool firstTutorial = OnFirstTutorial();
  SpawnerManager* spawner = Spawner();

  backgroundPools_.clear();
  std::size_t nextSpot = 0;
  for (const HumanoidPool& pool : humanoidPools) {
    if (!kinds.test(static_cast<std::size_t>(pool.type))) continue;
    const CharacterVars* vars = charactersInfo ? charactersInfo->Vars(pool.type) : nullptr;
    if (!vars || !vars->enabled) continue;
    if (completed || CanSpawnDuringTutorial(pool, passedUnlock)) backgroundPools_.push_back(pool.pool);
    if (firstTutorial && IsSunbather(pool.type)) {
      // One authored spot per sunbather pool; pools beyond the spots place nobody. Each such pool
      // counts among the run's first humans all the same.
      if (nextSpot < tutorialSunbatherSpawns.size() && spawner)
        spawner->ForceSpawnHumanAtPos(pool.pool.get(), tutorialSunbatherSpawns[nextSpot]);
      ++curHumans;
      ++nextSpot;
    }
  }

  const engine::Vector3 player = fieldPorts().player->PlayerPosition();
  MapManager::ChangeTile(TileTypes::Zombie, MapManager::CellCoord(player.x), MapManager::CellCoord(player.z));

  if (!firstTutorial && !backgroundPools_.empty() && spawner) {
    StartSequence(spawner->SpawnNearPlayer(player, backgroundPools_, SpawnPoint::Human));
    curHumans += kBackgroundKinds;
  }

  if (const Act* act = CurrentAct())
    curPossibleCivilianSpawns = act->civilianSpawns;
  else
    curPossibleCivilianSpawns.clear();
}

void ActsManager::ClearHumans() {
  for (const HumanoidPool& pool : humanoidPools) {
    engine::GameObject* container = pool.pool.get();
    if (!container) continue;
    for (int i = 0; i < container->childCount(); ++i)
      if (engine::GameObject* member = container->GetChild(i); member->activeSelf()) member->SetActive(false);
  }
}

engine::Sequence ActsManager::CoinRoutine() {
  if (!pickupsInfo) co_return;
  for (;;) {
    co_await engine::WaitSeconds(pickupsInfo->CoinSpawnCooldown());
    SpawnFrom(coinsPool.get(), SpawnPoint::Coin, false, "coin");
  }
}

engine::Sequence ActsManager::SandCastleRoutine() {
  if (!pickupsInfo) co_return;
  for (;;) {
    co_await engine::WaitSeconds(pickupsInfo->SandCastlesSpawnCooldown());
    SpawnFrom(sandCastlesPool.get(), SpawnPoint::SandCastle, false, "sand castle");
  }
}

engine::Sequence ActsManager::PowerupRoutine() {
  if (!pickupsInfo) co_return;
  for (;;) {
    co_await engine::WaitSeconds(pickupsInfo->PowerupSpawnCooldown());
    const float roll = engine::Random::Range(0.0f, 100.0f);
    const bool brains = actsInfo && fieldPorts().screens->PassedTutorial(actsInfo->spawnBrainsAfterThis);
    // A failed spawn is not retried; the next comes after the next cooldown.
    switch (pickupsInfo->RollPowerupKind(roll, brains)) {
      case PickupType::Shield:
        SpawnFrom(brainPool.get(), SpawnPoint::Powerup, false, "brain");
        break;
      case PickupType::Magnet:
        SpawnFrom(magnetPool.get(), SpawnPoint::Powerup, false, "magnet");
        break;
      case PickupType::Boombox:
        SpawnFrom(boomboxPool.get(), SpawnPoint::Powerup, false, "boombox");
        break;
      default:
        break;  // a brain before its tutorial step: nothing this time
    }
  }
}

}  // namespace shamble

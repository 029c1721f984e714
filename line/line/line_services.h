// The calls the zombie line makes into the parts of the game built after it (statistics, tutorial,
// spawning, humans, coins, sounds) and into the foundation's managers. Each starts as a thin default;
// the part that owns the call installs its real one, and tests install recording ones.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/presentation/audio.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "line/abilities/special_zombie_attribute.h"
#include "line/body/human.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace shamble {

class EnemyZombieSpawnPoint;
class Humanoid;

struct LineServices {
  // StatsManager.AteHuman: every arrival to the player's line, before the length cap is looked at.
  std::function<void(Humanoid&)> StatsAteHuman = [](Humanoid&) {};
  // StatsManager.IncrementStat for a float statistic (STAT_STAY_INVINCIBLE_PER_GAME).
  std::function<void(const char* stat, float amount)> IncrementFloatStat = [](const char*, float) {};
  // StatsManager.IncrementStat for an int statistic (STAT_HUMANS_DANCE and the like).
  std::function<void(const char* stat, int amount)> IncrementIntStat = [](const char*, int) {};
  // TutorialManager.PlayerDeath.
  std::function<void()> TutorialPlayerDeath = [] {};
  // GameManager.onEventHappened ("PlayerDeath", "PlayerInit", ...); the default reaches the hub.
  std::function<void(const std::string&)> ReportEvent;
  // SpawnerManager.IsInCameraView; the default projects with the main camera (true without one).
  std::function<bool(const engine::Vector3&)> IsInCameraView;
  // CharacterSounds.Groan of a body.
  std::function<void(Humanoid&)> Groan = [](Humanoid&) {};
  // ZombieCycle_Manager.GetZombieStatus (a ZombieStatus value); the default reads the save.
  std::function<int(Characters)> GetZombieStatus;
  // SaveManager.GetZombieLevel; the default reads the save.
  std::function<int(Characters)> GetZombieLevel;
  // A saved int (the power-up tiers); the default reads the save, `fallback` without one.
  std::function<int(const char* key, int fallback)> GetSavedInt;
  // AudioManager.PlayZombieDeath at a position; the default reaches the audio manager.
  std::function<void(const engine::Vector3&)> PlayZombieDeath;
  // AudioManager.PlayZombieFirework (forced, or silent after the first unforced one).
  std::function<void(bool force)> PlayZombieFirework;
  // AudioManager.Play of a clip at an object's position, volume 1 and pitch 1 (a missing clip is
  // ignored).
  std::function<void(const engine::AudioClipPtr& clip, engine::GameObject& at)> PlayClipAt;
  // HapticsFeedbackManager.Impact (0 light, 1 medium, 2 heavy).
  std::function<void(int strength)> HapticImpact = [](int) {};
  // GameAnalyticManager.SetDeathType: the tag of what killed the player's head.
  std::function<void(const std::string& tag)> SetDeathType = [](const std::string&) {};
  // The coin presentation of the HUD: the world position projected into the UI canvas with the main
  // camera, then UIScreenManager.onCoinPresentation(amount, local point, in HUD). Nothing until the
  // screens exist.
  std::function<void(int amount, const engine::Vector3& world)> CoinPresentation =
      [](int, const engine::Vector3&) {};
  // A special ability object for a zombie of a character with that ability (nullptr: none for it).
  std::function<std::unique_ptr<SpecialZombieAttribute>(SpecialZombieTypes)> MakeSpecialAttribute =
      &SpecialZombieAttribute::Create;
  // Pickup.Attract / Pickup.StopAttract on a coin of the coins container; the default reaches the
  // coin's pickup.
  std::function<void(engine::GameObject& coin, engine::GameObject& attractor, float speed)> AttractCoin;
  std::function<void(engine::GameObject& coin, engine::GameObject& source)> StopAttractCoin;
  // HumansManager.DoBoombox / StopBoombox: humans near a boomboxer dance, or stop.
  std::function<void(engine::GameObject& boomboxer, const engine::Vector3& position, float radius, bool fill,
                     HumanSet& dancing)>
      HumansDoBoombox = [](engine::GameObject&, const engine::Vector3&, float, bool, HumanSet&) {};
  std::function<void(engine::GameObject& boomboxer)> HumansStopBoombox = [](engine::GameObject&) {};

  // --- enemy lines ---
  // EnemyZombieSpawnPoint.entryPoint: the object an entering enemy line walks down to (nullptr: none;
  // the line then counts as on the beach at once).
  std::function<engine::GameObject*(EnemyZombieSpawnPoint&)> EnemyEntryPoint = [](EnemyZombieSpawnPoint&) {
    return static_cast<engine::GameObject*>(nullptr);
  };
  // SpawnerManager.GetRandomSpawnPoint: a spawn point's object, or nullptr.
  std::function<engine::GameObject*(bool empty)> GetRandomSpawnPoint = [](bool) {
    return static_cast<engine::GameObject*>(nullptr);
  };

  // --- special abilities ---
  // HumansManager.TryStunHumans: stuns every acting human within sqrt(rangeSqr) of the position for
  // stunTime seconds and appends them to `stunned`.
  std::function<void(const engine::Vector3& position, float rangeSqr, float stunTime,
                     std::vector<Human*>& stunned)>
      TryStunHumans = [](const engine::Vector3&, float, float, std::vector<Human*>&) {};
  // HumansManager.TryGrabHuman: the first acting human within range of the position, or nullptr.
  std::function<Human*(const engine::Vector3& position, float range)> TryGrabHuman =
      [](const engine::Vector3&, float) { return static_cast<Human*>(nullptr); };
  // AudioManager.PlayMeleeHit; the default reaches the audio manager.
  std::function<void()> PlayMeleeHit;
  // CopManager's single instance: the object of the scene's armed-human registry, or nullptr.
  std::function<engine::GameObject*()> CopRegistry = [] { return static_cast<engine::GameObject*>(nullptr); };
  // CopManager.FindClosestArmedHuman of that registry: the nearest armed human's object, or nullptr.
  std::function<engine::GameObject*(engine::GameObject& registry, const engine::Vector3& from)>
      FindClosestArmedHuman = [](engine::GameObject&, const engine::Vector3&) {
        return static_cast<engine::GameObject*>(nullptr);
      };
  // The Weapon on a body, made to fire zombie bullets (bHumanWeapon false; its bullet pools the
  // registry's when it has none) with the body's ArmedHuman aim effect switched off; nullptr when the
  // body carries no weapon.
  std::function<engine::Component*(Humanoid& body, engine::GameObject* registry)> ArmZombieWeapon =
      [](Humanoid&, engine::GameObject*) { return static_cast<engine::Component*>(nullptr); };
  // Weapon.ShootWeapon with the shooter's transform as owner, bullet spawn point and effect point,
  // along a unit direction in the ground plane.
  std::function<void(engine::Component& weapon, engine::Transform& shooter, const engine::Vector3& direction)>
      ShootWeapon = [](engine::Component&, engine::Transform&, const engine::Vector3&) {};
};

// The process-wide table.
LineServices& lineServices();
// Puts every call back to its default (tests).
void ResetLineServices();

}  // namespace shamble

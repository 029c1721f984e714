// The play field's registries as the ports' answers: to the line's ports the human registry (boombox
// dances, stuns, grabs), the spawn points (enemy entrances, random spawn points), the armed humans and
// their weapons (the player's ranged zombies), the character sounds and the pickups; to the field's
// own the human registry (the acts' pools) and the armed humans' registry (the bat-wielding human's
// target). Each answer reaches its registry's instance at the time of the call and does nothing (or
// answers none) while there is none. app/wiring.cpp installs them; a field test installs them with
// `ScopedLinePorts line(registries.Line())` / `ScopedFieldPorts field(registries.Field())`.
#pragma once
#include "field/default_ports.h"
#include "field/pickups/field_pickups_port.h"
#include "line/default_ports.h"

namespace shamble {

class RegistryHumansPort : public HumansPort {
 public:
  void HumansDoBoombox(engine::GameObject& boomboxer, const engine::Vector3& position, float radius,
                       bool fill, HumanSet& dancing) override;
  void HumansStopBoombox(engine::GameObject& boomboxer) override;
  void TryStunHumans(const engine::Vector3& position, float rangeSqr, float stunTime,
                     std::vector<Human*>& stunned) override;
  Human* TryGrabHuman(const engine::Vector3& position, float range) override;
};

// The camera test stays the line's default.
class FieldSpawningPort : public DefaultSpawningPort {
 public:
  engine::GameObject* EnemyEntryPoint(EnemyZombieSpawnPoint& point) override;
  // Never makes a spawner of its own: without one there is no point.
  engine::GameObject* GetRandomSpawnPoint(bool empty) override;
};

class CopsArmedPort : public ArmedPort {
 public:
  engine::GameObject* CopRegistry() override;
  engine::GameObject* FindClosestArmedHuman(engine::GameObject& registry,
                                            const engine::Vector3& from) override;
  engine::Component* ArmZombieWeapon(Humanoid& body, engine::GameObject* registry) override;
  void ShootWeapon(engine::Component& weapon, engine::Transform& shooter,
                   const engine::Vector3& direction) override;
};

// The audio manager's sounds stay the line's defaults.
class FieldSoundsPort : public DefaultSoundsPort {
 public:
  void Groan(Humanoid& body) override;
};

class RegistryHumansRegistryPort : public HumansRegistryPort {
 public:
  void HumansManagerInitialize(const std::vector<HumanoidPool>& pools) override;
  void ClearActiveHumans() override;
  void ConvertToHuman(engine::GameObject* body) override;
};

class RegistryCopsPort : public CopsPort {
 public:
  engine::GameObject* FindClosestZombie(const engine::Vector3& position, bool copRule) override;
};

// The answers together.
struct RegistryPorts {
  RegistryHumansPort humans;
  FieldSpawningPort spawning;
  CopsArmedPort armed;
  FieldSoundsPort sounds;
  RegistryHumansRegistryPort humansRegistry;
  RegistryCopsPort cops;
  FieldPickupsPort pickups;

  // `base` with the registries' answers to the line filled in (and the field's pickups).
  LinePorts Line(LinePorts base = {}) {
    base.humans = &humans;
    base.pickups = &pickups;
    base.spawning = &spawning;
    base.armed = &armed;
    base.sounds = &sounds;
    return base;
  }
  // `base` with the registries' answers to the field filled in.
  FieldPorts Field(FieldPorts base = {}) {
    base.humans = &humansRegistry;
    base.cops = &cops;
    return base;
  }
};

}  // namespace shamble

// The game scene's acts manager and player line as the field's ports answer them: the spawning,
// the map layout and the air strikes ask the acts; the acts, the spawning and the air strikes ask
// after the player's controller and line through the scene's lines manager. app/wiring.cpp installs
// them and points them at the scene it builds; a field test points its own at its scene.
#pragma once
#include "engine/core/object.h"
#include "field/default_ports.h"

namespace shamble {

class ActsManager;
class AirStrikeManager;
class Zombie;
class ZombieController;
class ZombieLine;
class ZombieLinesMngr;

// The acts manager's answers (none without one).
class SceneActsPort : public DefaultActsPort {
 public:
  engine::Ref<ActsManager> acts;

  void ClearHumans() override;
  engine::Sequence InitialHumans() override;
  void CreateLivingBackground() override;
  int curWave() override;
  int airStrikeDistMin() override;
  int airStrikeDistMax() override;
};

// The player through the lines manager. The acts and the spawning take the player's controller as
// the lines manager knows it (or its first controller before it has found it); the air strikes take
// only the player's controller. SetPlayerActsManager keeps its default: the player's controller
// reaches the acts on its own.
class ScenePlayerLinePort : public DefaultPlayerLinePort {
 public:
  engine::Ref<ZombieLinesMngr> lines;

  bool HasPlayerHead() override;
  // Any line's head: the limbo obstacles' bursts go off for every line that dances under them.
  bool IsLimboingHead(engine::GameObject* other) override;
  bool IsPlayerHeadActive() override;
  void SpeedUp(float percentage) override;
  void IncreaseDist(float distance) override;
  bool IsPlayerInputLocked() override;
  engine::Vector3 PlayerPosition() override;
  engine::GameObject* headZombie() override;
  engine::Vector3 GetVel() override;
  bool HasShield() override;
  void TryShakeCam() override;

 private:
  ZombieController* Player() const;
  Zombie* Head() const;
  ZombieLine* StrikeLine() const;
  Zombie* StrikeHead() const;
};

// The scene's air strikes, as the acts restart them at a run's start, a continue and a restart: the
// strike manager the acts were linked to, or the scene's one before that link is made.
class SceneAirStrikesPort : public DefaultAirStrikesPort {
 public:
  engine::Ref<ActsManager> acts;

  void AirStrikeManagerRestart() override;
};

}  // namespace shamble

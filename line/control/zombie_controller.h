// Base of the controllers that drive zombie lines (the player's and the enemies'): one controller, one
// line. The line reports its events through the nineteen hooks below, each with a do-nothing default;
// the base runs the line's step and offers the lines manager's pools, coin magnet and boombox.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/roster/shared_types.h"
#include "line/body/human.h"
#include "line/line/limbo_type.h"
#include "line/line/move_dir.h"
#include "line/line/tutorial_instruction.h"

namespace shamble {

class EnemyZombieSpawnPoint;
class Humanoid;
class LinePickup;
class LineSandCastle;
class Zombie;
class ZombieLine;
class ZombieLinesMngr;

class ZombieController : public engine::Component {
 public:
  using MoveDir = shamble::MoveDir;

  // Authored.
  engine::Ref<ZombieLinesMngr> linesMngr;
  engine::Ref<ZombieLine> MyLine;
  engine::Ref<engine::GameObject> playerSpawnPoint;

  // The head's next grid target and the direction asked of it; the line's movement step and the
  // derived controllers write them.
  engine::Vector3 nextPos{};
  MoveDir nextDir = MoveDir::None;

  engine::Vector3 StartingPos() const { return startingPos; }
  void SetManager(ZombieLinesMngr* manager);
  // The manager running this controller (the authored one until it has introduced itself).
  ZombieLinesMngr* Manager() const;

  // --- the nineteen hooks, in slot order ---
  // A line kill asks whether the line is still entering the beach.
  virtual bool IsOutOfMap() { return false; }

 protected:
  // Each frame from ControllerUpdate: input and steering.
  virtual void MovementUpdate() {}

 public:
  // A split: this controller takes over the rear of a line already on the beach.
  virtual void SetInMap() {}
  // Enemy-line spawning: the line enters through this spawn point.
  virtual void SetOutOfMap(EnemyZombieSpawnPoint* spawnPoint) {}
  // Each frame from the lines manager (scaled time; at time scale 0 only the player's, and only
  // while a tutorial step waits for input).
  virtual void ControllerUpdate() { MovementUpdate(); }
  // Each fixed step from the lines manager: the line's step.
  virtual void ControllerFixedUpdate();
  // The line became empty, or the player's death sequence ended.
  virtual void GameOver() {}
  // The player's death presentation: camera back and zoom after `delay` seconds.
  virtual void ResetCameraParentAndZoom(float delay) {}
  // The game restarts.
  virtual void Restart() {}
  // A limbo succeeded.
  virtual void DoingLimbo(LimboType type) {}
  // Enemy-line spawning: a new line with a fresh trail on this zombie.
  virtual void InitializeActEnemyLine(Zombie* zombie);
  // A split or a lost head: this zombie heads a line on the old trail.
  virtual void Initialize(Zombie* zombie, float speed);
  // A sand castle smashed: the coins it grants.
  virtual int SmashedSandCastle(LineSandCastle* castle) { return 0; }
  // Every arrival to the player's line, before the length cap.
  virtual void AteHuman(Humanoid* body) {}
  // A zombie joined the line.
  virtual void AddedZombie(Zombie* zombie) {}
  // A coin grabbed: the coins granted.
  virtual int GrabCoin() { return 0; }
  // A power-up started.
  virtual void SetPowerup(LinePickup* pickup) {}
  // A power-up countdown moved (seconds left).
  virtual void UpdatePowerupTimer(float remaining) {}
  // A power-up ended.
  virtual void RemovePowerup(PickupType type) {}

  // --- what the line asks of the player's controller; the base has nothing to add ---
  // The line stands: no direction asked, the waypoint at the head.
  virtual void Stop();
  virtual void TakeSelfie() {}
  // A revive: the camera goes back on the head (first thing, before the zombies stand again).
  virtual void SetCameraTransforms() {}
  virtual void PauseAndDoTutorial(TutorialInstruction instruction, bool unlockInput) {}
  // True while a tutorial step waits for the player's input (it then runs at time scale 0).
  virtual bool AwaitsInputTutorial() const { return false; }

  // --- the manager's services ---
  // Attracts the active coins within radius of the attractor at the given speed; true when one was
  // in range.
  bool AttractNearbyCoins(engine::GameObject* attractor, float radius, float speed);
  void StopMagnet(engine::GameObject* source);
  void StopAttractingNearbyCoins();
  // Humans near the boomboxer dance within the radius.
  void DoBoombox(engine::GameObject* boomboxer, float radius, bool fill, HumanSet& dancing);
  void StopBoombox();
  void StopBoombox(engine::GameObject* boomboxer);
  engine::GameObject* GetAvailableShield() const;
  engine::GameObject* GetAvailableMagnet() const;
  engine::GameObject* GetAvailableBoombox() const;

  // Creation: the start position from the spawn point, and the controller introduces itself to its line.
  void Awake() override;

 protected:
  engine::Vector3 startingPos{};
  engine::Ref<ZombieLinesMngr> myManager;

 private:
  void TakeOver(Zombie* zombie, float speed, bool newLine);
};

}  // namespace shamble

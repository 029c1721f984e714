// The controller of an enemy zombie line: brings a newly built line onto the beach through its spawn
// point's entry point (each member's colliders come on as it crosses), then steers by itself, looking
// ahead for obstacles, zombies and blasts, ducking under limbo obstacles and turning left or right
// with a preferred turning sense that flips now and then. It frees itself when its line empties.
#pragma once
#include "line/control/zombie_controller.h"

namespace shamble {

class AIZombieController : public ZombieController {
 public:
  static constexpr float kLookAheadRadius = 1.0f;
  static constexpr float kLookAheadDistance = 1.0f;
  // A direction component beyond this counts as walking along that axis.
  static constexpr float kAxisThreshold = 0.1f;
  // After a turn, look-aheads turn the line again only this much later.
  static constexpr float kTurnLock = 0.2f;
  static constexpr float kMinRandomTurnTime = 1.5f;
  static constexpr float kMaxRandomTurnTime = 4.0f;
  // The line's head coming onto the beach and the line's end are logged ("Enemy line: ...").
  static inline bool logLines = true;

  // A random spawn point drawn at each set-up (nothing steers toward it).
  engine::Ref<engine::GameObject> randomTarget;
  // The line's head when the controller was last set up.
  engine::Ref<Zombie> headZombie;
  // The entry point of the spawn point the line enters through (none: the line counts as in).
  engine::Ref<engine::GameObject> congaSpawnEntry;
  // The head has crossed the entry point.
  bool bHeadIn = false;
  // Frames left before the next look-ahead.
  int curCheckFrame = 0;
  // Seconds before a look-ahead may turn the line again.
  float turnTimer = 0;
  // Seconds before the next random turn.
  float randomMoveTimer = 0;
  // The preferred turning sense (clockwise seen from above: Up to Right to Down to Left).
  bool bClockwise = true;
  // "AIZombie", "DeathZone" and "BombExplosion".
  int colliderMask = 0;
  // The limbo obstacles' layer: the beach leaves them off the obstacles' layer (the shield's overlap
  // test and the player's arrows search that one), so the look-ahead also casts against theirs and
  // takes only what is tagged "Limbo" there.
  static constexpr const char* kLimboLayer = "Default";
  int limboMask = 0;

  // A line kill asks: some member is still entering.
  bool IsOutOfMap() override { return bOutOfMap; }
  // A split hands over the rear of a line already on the beach.
  void SetInMap() override;
  // Enemy-line spawning, before the set-up: the line enters through this spawn point.
  void SetOutOfMap(EnemyZombieSpawnPoint* spawnPoint) override;
  // Each frame (scaled time, while enabled): drops inactive members, frees itself on an empty line,
  // walks an entering line down and switches crossing members' colliders on, then steers.
  void ControllerUpdate() override;
  // The line emptied: the controller is free again.
  void GameOver() override;
  // The game restarts: the line is emptied, controller and line disabled, a new turning sense.
  void Restart() override;
  // Enemy-line spawning: a new line with a fresh trail on this zombie, set up as an enemy's.
  void InitializeActEnemyLine(Zombie* zombie) override;
  // A split or a lost head: this zombie heads the line on its old trail, set up as an enemy's.
  void Initialize(Zombie* zombie, float speed) override;

 protected:
  // Each frame once the head is in: the look-ahead and turn decisions, then the line's move.
  void MovementUpdate() override;

  // Some member of the line is still entering.
  bool bOutOfMap = false;

 private:
  void InitHelper();
  // The object a look-ahead sphere from `from` along `dir` meets first, or nullptr.
  engine::GameObject* LookAhead(const engine::Vector3& from, const engine::Vector3& dir) const;
  // The turn for a head at `from` walking along `v`; false when `v` has no clear direction.
  bool ChooseTurn(const engine::Vector3& from, const engine::Vector3& v, MoveDir& turn) const;
  // True when every member has crossed the entry point; those that have get their colliders on.
  bool LetMembersIn(const engine::Vector3& entry);
  static void SwitchCollidersOn(Zombie& zombie);
  // Frees the controller, logging the line's end once.
  void Free();
  void LogLine(const char* what) const;
};

}  // namespace shamble

// One line of zombies, the player's or an enemy's, driven by exactly one controller: its queue with
// the head at index 0, its speed, limbo timer, power-up timers and party points, and its growth,
// walking, limbo, death and split.
//
// Index: authored fields · state · set-up and queue, movement and limbo, lifecycle (zombie_line.cpp)
// · death and split (zombie_line_death.cpp) · power-ups and party points (zombie_line_powerups.cpp;
// their state in line_powerups.h).
#pragma once
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/material.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "line/body/human.h"
#include "line/line/limbo_type.h"
#include "line/line/line_pickup.h"
#include "line/line/line_powerups.h"
#include "line/line/line_sand_castle.h"
#include "line/line/move_dir.h"
#include "line/line/tutorial_instruction.h"

namespace shamble {

class CharactersDataObject;
class Humanoid;
class PickupDataObject;
class Zombie;
class ZombieController;
class ZombieDataObject;

class ZombieLine : public engine::Component {
 public:
  static constexpr float MaxGroanTime = 10.0f;
  static constexpr float MinGroanTime = 5.0f;

  // --- authored fields ---
  const ZombieDataObject* zombieVars = nullptr;
  const CharactersDataObject* charactersVars = nullptr;
  const PickupDataObject* pickupVars = nullptr;
  engine::MaterialPtr shieldMaterial;
  engine::MaterialPtr magnetMaterial;
  engine::Ref<engine::GameObject> copMngr;
  engine::Ref<engine::GameObject> humansMngr;
  engine::Ref<engine::GameObject> coinContainer;
  // The shield pickup granted on a revive.
  engine::Ref<LinePickup> revivalShieldObj;
  bool AILine = false;

  ZombieLine();
  ~ZombieLine() override;

  // --- set-up and queue ---
  void SetController(ZombieController* controller);
  ZombieController* GetController() const { return myController.get(); }
  // Sets the line up around a head; `speed` is not used (a line starts at its set-up speed).
  void Initialize(Zombie* head, float speed, bool bMoving, bool newLine);
  // Empties the line, keeping only the head when asked (reset at its start position).
  void Restart(bool bAddHeadZombie);
  // Stops power-ups and routines, resets the speed, optionally empties the queue, keeps the scores.
  void Clear(bool bClearQueue);
  void SetHeadZombie(Humanoid* body);
  // Growth: a human joins behind the head, a zombie at the tail, within the length cap.
  void AddZombieToQueue(engine::GameObject* bodyNode, bool bSpawnFX);
  // Hands inactive zombies back to their pools, tail first.
  void TryCleanseLine();
  int GetQueueSize() const { return static_cast<int>(MyQueue.size()); }
  Zombie* GetHeadZombie() const { return headZombie.get(); }
  Zombie* GetZombieAt(int i) const;
  // Queue index of the zombie, or -1.
  int IndexOf(const Zombie* z) const;
  int CountZombiesOfType(Characters kind) const;
  int CountZombiesOfTypes(const std::vector<Characters>& kinds) const;
  engine::Vector3 GetStartingPos() const;
  void TakeSelfie();
  void PauseAndDoTutorial(TutorialInstruction instruction, bool unlockInput);
  int LimboDuration() const { return limboDuration; }
  bool IsMoving() const { return bMoving; }
  bool TempPause() const { return bTempPause; }
  int ShieldTier() const { return powerups_.shield.tier; }
  int BoomboxTier() const { return powerups_.boombox.tier; }
  int MagnetTier() const { return powerups_.magnet.tier; }
  bool GodMode() const { return bGodMode; }
  void SetGodMode(bool on) { bGodMode = on; }

  // --- movement and limbo ---
  // Each frame from the controller: may turn the head at its waypoint and moves the waypoint on.
  void TryMove(MoveDir& nextDir, engine::Vector3& nextPos, bool bLimbo);
  // Each fixed step from the controller: advances every zombie, abilities, groans, shield statistic.
  void LineUpdate();
  void Limbo();
  void SpeedUp(float percentage);
  // The player's shielded head bumped into something: the line stands.
  void StopMoving();
  void DoingLimbo(LimboType type);
  float GetCurSpeed() const { return curSpeed; }
  float GetMaxLimboDistance() const { return static_cast<float>(limboDuration); }
  float CurLimboTimer() const { return curLimboTimer; }
  float LatestSpeed() const { return latestSpeed; }
  float MaxSpeedCap() const { return maxSpeed; }
  int CurFrame() const { return curFrame; }
  float GroanTimer() const { return groanTimer; }

  // --- death and split ---
  // Removes one zombie: the whole line, a split onto a free controller, or the zombie and the rest.
  void KillZombie(Zombie* zombie, bool eaten);
  // From the tail down to startingIndex, each zombie dies without its sound and leaves the queue.
  void KillAllZombies(int startingIndex);
  // Ends the line: an enemy line at once; the player's plays its death and ends the run.
  void GameOver(bool bPlayFXOnHead);
  // After the player's death: revive with everything the line had (true) or empty it (false).
  void DoRevive(bool revive);

  // --- power-ups and party points ---
  // The head (or any zombie of the player's line) touched a pickup: the handler of its kind.
  void GrabPickup(LinePickup* pickup);
  // Start or restart a power-up from its full tier duration; the shield also from the brain button and
  // a revive (counted as a picked-up shield either way).
  void EnableMagnet(LinePickup* pickup);
  void EnableShield(LinePickup* pickup);
  void EnableBoombox(LinePickup* pickup);
  void GrabCoin(LinePickup* pickup);
  // A castle smashed by this line: the player's line is paid its coins.
  void SmashedSandCastle(LineSandCastle* castle);
  void StopPowerups();
  void StopCurPowerup(PickupType type);
  bool HasShield() const { return PowerupTimer(PickupType::Shield) > 0; }
  bool HasBoombox() const { return PowerupTimer(PickupType::Boombox) > 0; }
  float PowerupTimer(PickupType type) const { return powerups_.Timer(type); }
  float GetMagnetRadius() const;
  float GetMagnetSpeed() const;
  float GetBoomboxRadius() const;
  bool DoMagnet(engine::GameObject* attractor, float radius, float speed);
  void StopMagnet(engine::GameObject* source);
  engine::GameObject* GetAvailableMagnet();
  void PlayBoombox(engine::GameObject* boomboxer, float radius, bool fill, HumanSet& dancing);
  void StopBoombox(engine::GameObject* boomboxer);
  float Multiplier() const;
  int PointsPerTile() const;
  int CalculatePartyPointsPerTile() const;
  void CalculatePartyPointsPerTile(int& points, float& multiplier) const;
  void RemoveZombieScore(Zombie* zombie);
  void FreezeBaseScore();
  int SurplusScore() const { return surplusScore; }
  int CurActiveScore() const { return curActiveScore; }
  int OldSurplusScore() const { return oldSurplusScore; }
  int OldActiveScore() const { return oldActiveScore; }

  // --- lifecycle ---
  // Before the first update: the pickup handlers and the first groan time.
  void Start() override;

 private:
  using PickupHandler = void (ZombieLine::*)(LinePickup*);
  void SetInitialVars(Zombie* head);
  // Every follower follows the zombie before it and knows its index (after an insert or a removal).
  void RelinkFollowers();
  // Bodies are pooled, never destroyed; one destroyed all the same leaves the queue, and the zombies
  // behind it close up (a lost head hands an enemy line to the first zombie left and ends the
  // player's).
  void DropDestroyed();
  // The head's roster record, or nullptr.
  const struct CharacterVars* HeadVars() const;
  // The player's death, from freezing to the end of the run.
  engine::Sequence PlayAllZombieDeaths();
  engine::Sequence ProceedAfterScreenshot();
  engine::Sequence PlayZombieDeathAnimWithDelay(engine::Ref<Zombie> zombie, float delay);
  engine::Sequence DeactivateZombieWithDelay(engine::Ref<Zombie> zombie, float delay);
  engine::Sequence ShowTombstone();
  // A power-up's countdown: once per frame after the frame update, by the scaled frame time.
  engine::Sequence UpdatePowerup(PickupType type);
  void StartPowerup(PickupType type, LinePickup* pickup);
  void GrantPowerupToZombies(PickupType type);
  // Tier duration of a power-up (0 without a tier table).
  float PowerupDuration(PickupType type) const;
  // The "CoinPickup" number and the HUD's coin presentation at a world position.
  void ShowCoins(int amount, const engine::Vector3& at);

  engine::Ref<ZombieController> myController;
  engine::Ref<Zombie> headZombie;
  float curLimboTimer = 0;
  float latestSpeed = 0;
  float curSpeed = 0;
  float maxSpeed = 0;
  int limboDuration = 0;
  engine::Ref<engine::GameObject> tombstoneFX;
  std::vector<engine::Ref<Zombie>> MyQueue;
  bool bMoving = false;
  bool bGodMode = false;
  bool bTempPause = false;
  LinePowerups powerups_;
  std::map<PickupType, PickupHandler> pickupsDict;
  float groanTimer = 0;
  int surplusScore = 0;
  int curActiveScore = 0;
  int oldSurplusScore = 0, oldActiveScore = 0;
  int curFrame = 0;
};

}  // namespace shamble

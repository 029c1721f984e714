// The controller of the player's zombie line (on the object "PlayerControls"): it starts a run on
// the saved zombie, turns swipes and taps into steering, gates the input for the tutorial, prunes the
// direction arrows while the line stands, and turns what happens to the line into the run's score,
// statistics, challenges, HUD updates, haptics and camera moves (pull-back, shake, death zoom), up to
// the game over, the revive and the restart. The calls outside the line go through the line's ports
// (line/ports.h).
//
// Where what lives:
//   player_zombie_controller.h          authored fields · a run · steering · run accounting and camera
//                                       · calls from the line · lifecycle · state (in that order)
//   player_zombie_controller.cpp        a run: the saved zombie, the head, Initialize, StartWalking,
//                                       the camera's transforms, Restart;
//                                       steering: the head's rise, the tutorial's pauses, MovementUpdate,
//                                       the arrows; lifecycle: Update, OnDestroy
//   player_zombie_controller_accounting.cpp
//                                       party points, walk score and survival timers; the calls from the
//                                       line (AteHuman, AddedZombie, coins, castles, power-ups, limbo,
//                                       selfie); the camera's shake and death zoom; the end of a run
//                                       (DoRevive, GameOver, EatRandomHuman)
#pragma once
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "foundation/roster/characters.h"
#include "line/control/zombie_controller.h"
#include "line/line/tutorial_instruction.h"

namespace shamble {

class CharactersDataObject;
class Swipe;

class PlayerZombieController : public ZombieController {
 public:
  // The object a run's controller sits on.
  static constexpr const char* kObjectName = "PlayerControls";
  // The beach zones of the survival timers, by the head's z.
  static constexpr float kBoardwalkZ = 31.5f;
  static constexpr float kWaterZ = 2.0f;
  // The arrows' look-out: a sphere of this radius cast this far from the head.
  static constexpr float kArrowCastRadius = 0.3f;
  static constexpr float kArrowCastDistance = 2.0f;
  static constexpr float kLimboAccountingDelay = 0.5f;

  // --- authored fields ---
  engine::Ref<Swipe> swipeControls;
  // The rig that carries the game camera (a child of the head while a run plays) and the camera in it.
  engine::Ref<engine::GameObject> MyCameraContainer;
  engine::Ref<engine::GameObject> MyCamera;
  const CharactersDataObject* charactersInfo = nullptr;

  // --- a run ---
  // The play button: a new run on the saved zombie ("CurrentZombie"; the Civilian when that is not
  // an enabled character of the roster); the line rises and waits for "CountdownComplete".
  void Initialize();
  using ZombieController::Initialize;  // an enemy line's start, unchanged
  // The controller of the run being played (set by Initialize, kept until the next run); none before.
  static PlayerZombieController* playerZombie() { return current_.get(); }

  // After the game-over screen: true continues the run (the line stands, shielded, until the first
  // swipe or tap), false ends it.
  void DoRevive(bool revive);
  // A bomb landed or the party multiplier dropped: one second of camera shake, unless one runs.
  void TryShakeCam();
  // An act change: the camera backs away by this much more.
  void IncreaseDist(float distance);
  // The camera rig follows the head again.
  void SetCameraTransforms() override;
  // Debug: a random active human on the beach joins the line.
  void EatRandomHuman();

  bool IsInputLocked() const { return bLockInput; }
  Humanoid* HeadBody() const { return headZombie.get(); }
  TutorialInstruction CurInstruction() const { return curInstruction; }
  bool CameraShaking() const { return bCameraShaking; }
  float CameraDistanceLeft() const { return increaseCameraDistance; }
  float CurPlayTime() const { return curPlayTime; }
  float CurWaterTime() const { return curWaterTime; }
  float CurBoardwalkTime() const { return curBoardwalkTime; }
  int LongestZombieLine() const { return longestZombieLine; }
  engine::Vector3 PreDeathCameraPos() const { return preDeathCameraPos; }
  const std::map<Characters, const char*>& InfectTable() const { return addZombieToLineAchievements; }
  const std::map<Characters, const char*>& CongaTable() const { return congaLineAchievements; }

  // --- hooks from the line (see ZombieController) ---
  void GameOver() override;
  void ResetCameraParentAndZoom(float delay) override;
  void Restart() override;
  void DoingLimbo(LimboType type) override;
  int SmashedSandCastle(LineSandCastle* castle) override;
  void AteHuman(Humanoid* body) override;
  void AddedZombie(Zombie* zombie) override;
  int GrabCoin() override;
  void SetPowerup(LinePickup* pickup) override;
  void UpdatePowerupTimer(float remaining) override;
  void RemovePowerup(PickupType type) override;
  void Stop() override;
  void TakeSelfie() override;
  void PauseAndDoTutorial(TutorialInstruction instruction, bool unlockInput) override;
  bool AwaitsInputTutorial() const override { return curInstruction != TutorialInstruction::none; }

  // --- lifecycle ---
  // Each frame (scaled time), only while active and enabled, apart from the steering: the back key,
  // the photo of the risen head, the camera pull-back and the HUD's line display.
  void Update() override;
  // When destroyed: stops listening for the countdown.
  void OnDestroy() override;

 protected:
  // Each frame from the lines manager (also at time scale 0 while a tutorial step waits for input):
  // swipes and taps become the line's direction and limbo, then the walk score, timers and arrows.
  void MovementUpdate() override;

 private:
  void InitHelper();
  // "CountdownComplete": the line starts walking Down.
  void StartWalking();
  bool ProceedCheckTutorialInstructions(MoveDir direction);
  static bool CheckTutHelper(MoveDir direction, MoveDir wanted) { return direction == wanted; }
  // The head body of the saved zombie, made from its template.
  Humanoid* MakeHead(Characters kind);
  // The character a run starts with: the saved one when it is an enabled character of the roster.
  Characters SavedZombie() const;
  void BuildAchievementTables();
  // The rig under the controller's own object (it stops following the head).
  void DetachCamera();
  void DestroyHead();
  // True when the head's rising is over (a head without the animator flag has nothing to wait for).
  bool HeadHasRisen() const;
  void WalkScore(const engine::Vector3& headPos);
  void SurvivalTimers();
  void UpdateTimeForAchievement(float& timer, const char* challenge);
  void UpdateArrows(const engine::Vector3& headPos);
  int PartyPointsPerTile() const;
  engine::Sequence ShakeCamera();
  engine::Sequence DeathZoom(float delay);
  engine::Sequence LimboAccounting(LimboType type);

  static engine::Ref<PlayerZombieController> current_;

  engine::Ref<Humanoid> headZombie;
  engine::Vector3 originalCameraPos{};
  engine::Vector3 preDeathCameraPos{};
  engine::SequenceHandle zoomRoutine;
  int lastX = 0, lastY = 0;
  float increaseCameraDistance = 0;
  std::map<Characters, const char*> addZombieToLineAchievements;
  std::map<Characters, const char*> congaLineAchievements;
  float curPlayTime = 0, curWaterTime = 0, curBoardwalkTime = 0;
  bool bCameraShaking = false;
  // The power-up last grabbed; a handle, so a pickup gone before its power-up ends is not stopped.
  engine::Ref<LinePickup> curPickup;
  bool hasRisenFlag = false;
  int longestZombieLine = 1;
  TutorialInstruction curInstruction = TutorialInstruction::none;
  bool bUnlockInputAfterInstruction = false;
  bool bLockInput = false;
  bool listeningForCountdown = false;
  // Kinds of the active conga challenge, kept between bites.
  std::vector<Characters> congaKinds;
};

}  // namespace shamble

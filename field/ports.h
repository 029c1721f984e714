// What the play field asks of the floors built above it and of the scene's run: the screens (wave
// indicator and banner, brain button, tutorial steps), the progression (unlock counts, score record,
// statistics, brains in stock), the platform services (analytics), and, inside the field, the acts,
// the player's line, the human registry, the air strikes and the armed humans' registry. Each is a small
// interface with a thin default in field/default_ports.cpp; app/wiring.cpp installs the real ones; tests
// install doubles through a ScopedFieldPorts. Haptics are the line's HapticsPort, the tutorial's completion
// the foundation's ScreensPort.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "field/acts/humanoid_pool.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class ActsManager;

// What the map layout reads of the score record.
struct ScoreLayoutInfo {
  // The tutorial step until which the tutorial layout is used.
  std::string randomizeAfterThis;
  int MinAmountEasyMatches = 0;
  int MaxAmountEasyMatches = 0;
  int EasyModeHighScoreThreshold = 0;
};

// The UI of a run and the tutorial's steps; implemented by the screens floor (screens/).
class FieldScreensPort {
 public:
  virtual ~FieldScreensPort() = default;
  // TutorialManager.PassedTutorial for a named step (a fresh game has passed none).
  virtual bool PassedTutorial(const std::string& step) = 0;
  // WaveIndicator.SetWave on the HUD: wave number, countdown seconds, elapsed seconds.
  virtual void WaveIndicatorSetWave(int wave, float countdown, float elapsed) = 0;
  // Hides WaveIndicator.countdown.timerLabel when the run stops (skipped when there is none).
  virtual void HideWaveCountdown() = 0;
  // WaveTransition.SetWave on the banner's child, after waveTransitionObj is activated.
  virtual void WaveTransitionSetWave(int wave) = 0;
  // BrainButton.CanUseBrain: the HUD's brain button can be used now.
  virtual bool CanUseBrain() = 0;
};

// Unlock records, the score record, statistics and the brains in stock; implemented by the
// progression floor (progression/).
class FieldProgressionPort {
 public:
  virtual ~FieldProgressionPort() = default;
  // Humans of a kind still to eat before it unlocks: the unlock record's countForUnlock minus its
  // unlockProgress minus the humans eaten and not yet counted (StatsManager.GetNumberOfHumansEaten).
  // Without the progression's records no kind is near its unlock.
  virtual int HumansLeftToUnlock(Characters kind) = 0;
  // ScoreManager.Instance.scoreInfo; nullptr until the score manager exists (the map layout then uses
  // its own authored copy).
  virtual const ScoreLayoutInfo* ScoreInfo() = 0;
  // StatsManager.SurviveWavesTriggered (each act change into wave 2 or later).
  virtual void SurviveWavesTriggered() = 0;
  // The saved "BrainPowerups" (brains in stock); the default reads the save manager when it is up.
  virtual int BrainPowerups() = 0;
};

// GameAnalyticManager; implemented by the platform services floor (services/).
class FieldServicesPort {
 public:
  virtual ~FieldServicesPort() = default;
  // GameAnalyticManager.SpawnHuman: one civilian or armed human placed on the beach.
  virtual void SpawnHuman(Characters kind) = 0;
  // GameAnalyticManager.UpdateActs with the wave counter.
  virtual void UpdateActs(int wave) = 0;
  // GameAnalyticManager.UpdateTime: adds the frame's game time to the run's time survived.
  virtual void UpdateTime() = 0;
  // The analytics' count of spawned power-ups.
  virtual void SpawnPowerup(PickupType type) = 0;
};

// The scene's ActsManager as the spawning, the map layout and the air strikes ask for it; answered
// through app/wiring.cpp.
class ActsPort {
 public:
  virtual ~ActsPort() = default;
  // ActsManager.curWave: the wave being played.
  virtual int curWave() = 0;
  // The current act's airStrikeDistMin and airStrikeDistMax, in cells.
  virtual int airStrikeDistMin() = 0;
  virtual int airStrikeDistMax() = 0;
  // ActsManager.ClearHumans: every active pooled human switched off.
  virtual void ClearHumans() = 0;
  // ActsManager's initial humans, run as a sequence owned by the spawner; an empty sequence for none.
  virtual engine::Sequence InitialHumans() = 0;
  // ActsManager.CreateLivingBackground, at the end of each map layout.
  virtual void CreateLivingBackground() = 0;
};

// The player's controller and line as the acts, the spawning, the air strikes and the effects ask for
// them; answered through app/wiring.cpp from the scene's lines manager. Without one there is no
// player: no head, nothing moves.
class PlayerLinePort {
 public:
  virtual ~PlayerLinePort() = default;
  // True while there is a player controller whose head exists.
  virtual bool HasPlayerHead() = 0;
  // True when the object carries the zombie link at the head of its line and that line is limboing.
  virtual bool IsLimboingHead(engine::GameObject* other) = 0;
  // PlayerZombieController: its head zombie exists and its object is active (the act clock counts
  // only then).
  virtual bool IsPlayerHeadActive() = 0;
  // ZombieLine.SpeedUp on the player's line, with the act's speedUpPercentage.
  virtual void SpeedUp(float percentage) = 0;
  // PlayerZombieController.IncreaseDist: adds to the camera's extra distance.
  virtual void IncreaseDist(float distance) = 0;
  // PlayerZombieController.actsManager: filled with this manager when it is empty.
  virtual void SetPlayerActsManager(ActsManager& acts) = 0;
  // PlayerZombieController.IsInputLocked (the first tutorial holds the line): no civilian comes then.
  virtual bool IsPlayerInputLocked() = 0;
  // Where the player's line starts: the living background gathers around it and marks its cell.
  virtual engine::Vector3 PlayerPosition() = 0;
  // PlayerZombieController.headZombie: the head's body object, or nullptr while there is none.
  virtual engine::GameObject* headZombie() = 0;
  // Humanoid.GetVel of the player's head: its unit direction of travel.
  virtual engine::Vector3 GetVel() = 0;
  // ZombieLine.HasShield of the player's line (PlayerZombieController.MyLine).
  virtual bool HasShield() = 0;
  // PlayerZombieController.TryShakeCam, reached through UIScreenManager.playerZombie.
  virtual void TryShakeCam() = 0;
};

// The human registry (HumansManager) as the acts and the spawner ask for it; answered through
// app/wiring.cpp.
class HumansRegistryPort {
 public:
  virtual ~HumansRegistryPort() = default;
  // HumansManager.Initialize with the scene's pools (when the acts manager is enabled).
  virtual void HumansManagerInitialize(const std::vector<HumanoidPool>& pools) = 0;
  // HumansManager.ClearActiveHumans (on restart).
  virtual void ClearActiveHumans() = 0;
  // Humanoid.ConvertToHuman on a pooled body the spawner is about to place.
  virtual void ConvertToHuman(engine::GameObject* body) = 0;
};

// The air strikes as the acts ask for them.
class AirStrikesPort {
 public:
  virtual ~AirStrikesPort() = default;
  // AirStrikeManager.Restart (at each start of spawning and on restart).
  virtual void AirStrikeManagerRestart() = 0;
};

// The armed humans' registry (CopManager) as the humans ask for it; answered through app/wiring.cpp.
class CopsPort {
 public:
  virtual ~CopsPort() = default;
  // CopManager.FindClosestZombie(position, copRule): the zombie's body object, or nullptr when there
  // is none (the bat-wielding human then keeps his target, or stands).
  virtual engine::GameObject* FindClosestZombie(const engine::Vector3& position, bool copRule) = 0;
};

// The installed implementations; never null (a port nobody installed is its thin default).
struct FieldPorts {
  FieldScreensPort* screens = nullptr;
  FieldProgressionPort* progression = nullptr;
  FieldServicesPort* services = nullptr;
  ActsPort* acts = nullptr;
  PlayerLinePort* player = nullptr;
  HumansRegistryPort* humans = nullptr;
  AirStrikesPort* airStrikes = nullptr;
  CopsPort* cops = nullptr;
};

const FieldPorts& fieldPorts();
// Installs `ports`; each null member gets its thin default. The caller keeps the objects alive while
// they are installed.
void InstallFieldPorts(const FieldPorts& ports);

// Installs ports for a scope (a test) and puts the thin defaults back when it ends.
class ScopedFieldPorts {
 public:
  explicit ScopedFieldPorts(const FieldPorts& ports) { InstallFieldPorts(ports); }
  ~ScopedFieldPorts() { InstallFieldPorts({}); }
  ScopedFieldPorts(const ScopedFieldPorts&) = delete;
  ScopedFieldPorts& operator=(const ScopedFieldPorts&) = delete;
};

}  // namespace shamble

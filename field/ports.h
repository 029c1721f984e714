// What the play field asks of the floors built above it and of the scene's run: the screens (wave
// indicator and banner, brain button, tutorial steps), the progression (unlock counts, score record,
// statistics, brains in stock), the platform services (analytics), the acts' humans and the player's
// line. Each is a small interface with a thin default in field/default_ports.cpp; app/wiring.cpp
// installs the real ones; tests install doubles through a ScopedFieldPorts. Haptics are the line's
// HapticsPort, the tutorial's completion the foundation's ScreensPort.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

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

// The acts manager's humans as the spawning and the map layout ask for them; answered by the scene's
// ActsManager (field/acts) through app/wiring.cpp.
class ActsPort {
 public:
  virtual ~ActsPort() = default;
  // ActsManager.ClearHumans: every active pooled human switched off.
  virtual void ClearHumans() = 0;
  // ActsManager's initial humans, run as a sequence owned by the spawner; an empty sequence for none.
  virtual engine::Sequence InitialHumans() = 0;
  // ActsManager.CreateLivingBackground, at the end of each map layout.
  virtual void CreateLivingBackground() = 0;
};

// The player's line as the field sees it; answered through app/wiring.cpp from the scene's lines
// manager (the screens' player controller once the screens exist).
class PlayerLinePort {
 public:
  virtual ~PlayerLinePort() = default;
  // True while there is a player controller whose head exists.
  virtual bool HasPlayerHead() = 0;
  // True when the object carries the zombie link at the head of its line and that line is limboing.
  virtual bool IsLimboingHead(engine::GameObject* other) = 0;
};

// The installed implementations; never null (a port nobody installed is its thin default).
struct FieldPorts {
  FieldScreensPort* screens = nullptr;
  FieldProgressionPort* progression = nullptr;
  FieldServicesPort* services = nullptr;
  ActsPort* acts = nullptr;
  PlayerLinePort* player = nullptr;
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

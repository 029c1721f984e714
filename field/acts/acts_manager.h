// The run's act director: counts game time while the player's head is on the beach, moves to the next
// act at its threshold, applies what the act changes (ambience, camera step, entry sound, the wave
// indicator, the armed-human, enemy-line and air-strike timers, the civilian groups), slows the game
// down for the wave transition, and owns the run's spawning routines.
//
// Index: authored references · run state · queries · lifecycle (StartSpawning, Stop, Restart) · act
// clock and act change (acts_manager.cpp) · spawning routines (acts_manager_spawning.cpp) · threat
// routines (acts_manager_threats.cpp).
#pragma once
#include <map>
#include <set>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "field/acts/acts_data_object.h"
#include "field/acts/humanoid_pool.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/pickup_data_object.h"
#include "line/line/zombie_data_object.h"

namespace shamble {

class AirStrikeManager;
class EnemyZombieSpawnPoint;
class ZombieController;

class ActsManager : public engine::Component {
 public:
  // The burst state of one armed kind: whether the act's burst has been started, and its size.
  struct initialSpawn {
    bool done = false;
    int amount = 0;
  };

  // The civilian cap of the spawning routine.
  static constexpr int maxActiveCivilians = 20;
  // The lowest time scale the wave transition applies: however the curve is authored, game time
  // keeps moving, so the act clock's wait always ends.
  static constexpr float kMinTransitionTimeScale = 0.05f;

  ActsManager();

  // The run's acts manager as the game scene holds it: an inactive object "ActsManager" (under
  // `parent` when given) with the shipped acts, pickups and roster records. The scene's build sets the
  // pools and containers, then activates it.
  static ActsManager* CreateForScene(engine::GameObject* parent = nullptr);

  // Authored references (the player's controller and line, the human registry, the air strikes, the
  // HUD, statistics and analytics are reached through the ports of field/ports.h).
  const ActsDataObject* actsInfo = nullptr;
  const PickupDataObject* pickupsInfo = nullptr;
  CharactersDataObject* charactersInfo = nullptr;
  const ZombieDataObject* zombieInfo = nullptr;  // the zombie of the cycle's spawn chance
  std::vector<HumanoidPool> humanoidPools;
  engine::Ref<engine::GameObject> coinsPool, brainPool, magnetPool, boomboxPool, sandCastlesPool;
  std::vector<engine::Vector3> tutorialSunbatherSpawns;
  engine::Ref<engine::GameObject> waveTransitionObj;
  // The threats' references: where enemy lines enter, the player's controller (its lines manager
  // hands out the enemy controllers), the air strikes.
  std::vector<engine::Ref<EnemyZombieSpawnPoint>> enemyZombieSpawns;
  engine::Ref<ZombieController> playerController;
  engine::Ref<AirStrikeManager> airStrikeMngr;

  // Run state others may set up: the current act, its civilian groups and the armed bursts owed (the
  // rest of the run state is private; read it through the queries below).
  int curAct = 0;
  std::vector<CivilianSpawns> curPossibleCivilianSpawns;
  std::map<ArmedHumanType, initialSpawn> doneInitialArmedSpawn;

  int GetCurAct() const { return curAct; }
  int GetCurWave() const { return curWave; }
  // Seconds the act clock has counted in the current act.
  float CurTimer() const { return curTimer; }
  // Civilians placed by the spawning routine and not yet taken off the beach.
  int CurHumans() const { return curHumans; }
  // True when curAct is at (or past) the last act; true as well when there are no acts.
  bool IsLastAct() const;
  // The current act, or nullptr when no acts are authored.
  const Act* CurrentAct() const;
  int ActCount() const;
  // The enterThreshold of act i, with i clamped into the list (0 without acts): the time spent in act
  // i - 1, and for the last act the length of each repetition.
  float ThresholdOf(int act) const;
  // The threshold the clock is counting towards: the next act's, or the last act's own.
  float NextThreshold() const { return ThresholdOf(curAct + 1); }
  // The seconds of the first wave (acts 0 and 1): the thresholds of acts 1 and 2, clamped.
  float FirstWaveCountdown() const { return ThresholdOf(1) + ThresholdOf(2); }
  // The spawn time field of an armed kind.
  float& SpawnTimeOf(ArmedHumanType type);
  // True while the wave transition's slow motion runs.
  bool InWaveTransition() const { return slowMotion_.running(); }

  // Player-start-moving: the wave indicator (or the act change as a resume after a continue), the
  // air strikes' restart, no armed burst owed, and every spawning routine and the act clock started.
  void StartSpawning();
  // Player death (and when disabled): ambience off, threat timers off, every sequence stopped, audio
  // speed and time scale back to 1 (a paused game stays paused), the countdown label hidden. The act,
  // wave and timer stay, so a continue resumes in the same act.
  void Stop();
  // Restart-game: back to act 0 with act 0's groups, every pickup and castle put away, the air strikes
  // and the human registry cleared.
  void Restart();
  // Debug: the next counted frame changes the act, without a transition.
  void ForceGoToNextAct() { curTimer = 1000; }

  // The act change: `realChange` for a new act (camera step, entry sound, bursts owed), false for the
  // resume after a continue.
  void DoActChange(bool realChange);

  // Spawning schedule of the run (filled in acts_manager_spawning.cpp).
  // When the map is laid out for a run, after the spawn points are registered.
  void CreateLivingBackground();
  // The initial humans' timed sequence; the spawner runs it each time the player starts moving.
  engine::Sequence SpawnInitialHumans();
  // Deactivates every active member of every humanoid pool (the spawner's clear).
  void ClearHumans();
  // One civilian spawn attempt; true when the attempt counts as done.
  bool SpawnNormalHuman();
  // The tutorial gate for a pool, given whether the unlock tutorial step is passed.
  bool CanSpawnDuringTutorial(const HumanoidPool& pool, bool passedUnlockTutorial) const;
  // The seconds the civilian routine waits before its next attempt (the current act's cooldown).
  float CivilianCooldown() const;

  // Threats (acts_manager_threats.cpp).
  // One enemy-line try: a free enemy controller and idle civilians of different pools become a line
  // of 2 to 5 entering through a random enemy spawn point. True when a line was built.
  bool TrySpawnEnemyLine();

 protected:
  // When enabled: the human registry learns the pools, the threat timers are off, and StartSpawning,
  // Stop and Restart follow the player-start-moving, player-death and restart broadcasts.
  void OnEnable() override;
  // When disabled or its object deactivated: every sequence stops, Stop runs, the three leave.
  void OnDisable() override;

 private:
  // Run state.
  // Groups not in use by the current act, kept with their storage for a later act with more groups.
  std::vector<CivilianSpawns> spareCivilianSpawns;
  float copSpawnTime = -1, swatSpawnTime = -1, navySpawnTime = -1, soldierSpawnTime = -1;
  int curWave = 0;
  float curTimer = 0;
  bool bSpawnEnemyZombies = false;
  float spawnEnemyZombieTimer = -1;
  bool bDoAirStrikes = false;
  float airStrikesTimer = -1;
  std::set<Characters> ArmedHumanTypesSet;
  int curHumans = 0;

  // Once per frame (scaled time) while the player's head is active: counts, transitions, changes acts.
  engine::Sequence ActClock();
  // The wave transition's slow motion, on real time (holds while the game is paused).
  engine::Sequence SpeedDownAndUp();
  // The act clock's step 5: the next act (or the last again), speed-up, act change and reports.
  void AdvanceAct();
  // The act's groups as deep copies, disabled characters taken out, then rotated when the act asks.
  void CopyCivilianGroups(const Act& act);
  // curPossibleCivilianSpawns becomes a copy of `groups`, in storage kept from earlier acts.
  void AssignCivilianGroups(const std::vector<CivilianSpawns>& groups);
  // Makes room once for the most groups and characters any act has, so act changes allocate nothing.
  void KeepCivilianGroupRoom();
  void RotateCivilianGroups(const Act& act);
  // The latest entry for a kind in acts 0 .. curAct (the current act's own first).
  const ArmedHumanSpawns* InheritedArmedEntry(ArmedHumanType type) const;
  // The pause screen's flag, or a clock stopped by someone else (the transition itself never sets 0).
  static bool GamePaused();

  // Civilians, coins, power-ups, sand castles (acts_manager_spawning.cpp).
  engine::Sequence CivilianRoutine();
  engine::Sequence CoinRoutine();
  engine::Sequence PowerupRoutine();
  engine::Sequence SandCastleRoutine();
  // Armed humans of one kind, enemy lines and air strikes (acts_manager_threats.cpp).
  engine::Sequence ArmedHumanRoutine(ArmedHumanType type);
  engine::Sequence EnemyLineRoutine();
  engine::Sequence AirStrikeRoutine();
  // The first pool of the kind with a container, or nullptr.
  const HumanoidPool* FirstPoolOf(Characters kind) const;
  // One armed spawn of the kind through the tutorial gate; false when refused or no point was free.
  // `burst` accepts a free point of any type; a kind without a pool gives `noPool`.
  bool SpawnArmed(ArmedHumanType type, bool burst, bool tutorialDone, bool passedUnlock, bool& noPool);

  // Spawning helpers (acts_manager_spawning.cpp).
  // The civilian tries of the tutorial's zombie and the zombie of the cycle: every pool of the kind
  // in order (gated unless the tutorial is completed); true at the first placement.
  bool TrySpawnKind(Characters kind, bool gated, bool tutorialCompleted, bool passedUnlock);
  // One placement from a pool container through the spawner, logged with what and the point.
  bool SpawnFrom(engine::GameObject* container, int pointType, bool anyType, const char* what);

  std::vector<engine::SequenceHandle> routines_;
  // The pools of the living background's near-player placement.
  std::vector<engine::Ref<engine::GameObject>> backgroundPools_;
  engine::SequenceHandle slowMotion_;
  bool warnedNoActs_ = false;
};

}  // namespace shamble

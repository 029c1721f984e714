// What the acts manager asks of the parts of the game that sit beside it: the player's controller and
// line, the human registry, the air strikes, and the HUD, statistics and analytics of the later
// parts. The scene wiring installs each; until then each is a thin default that does nothing (or
// answers as if there were no player), so the acts can be built and tested on their own.
#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "field/acts/humanoid_pool.h"
#include "foundation/roster/characters.h"

namespace shamble {

class ActsManager;

struct ActsHooks {
  // PlayerZombieController: its head zombie exists and its object is active (the act clock counts
  // only then).
  std::function<bool()> IsPlayerHeadActive = [] { return false; };
  // ZombieLine.SpeedUp on the player's line, with the act's speedUpPercentage.
  std::function<void(float)> SpeedUp = [](float) {};
  // PlayerZombieController.IncreaseDist: adds to the camera's extra distance.
  std::function<void(float)> IncreaseDist = [](float) {};
  // PlayerZombieController.actsManager: filled with this manager when it is empty.
  std::function<void(ActsManager&)> SetPlayerActsManager = [](ActsManager&) {};
  // PlayerZombieController.IsInputLocked (the first tutorial holds the line): no civilian comes then.
  std::function<bool()> IsPlayerInputLocked = [] { return false; };
  // Where the player's line starts: the living background gathers around it and marks its cell.
  std::function<engine::Vector3()> PlayerPosition = [] { return engine::Vector3{}; };

  // Humans of a kind still to eat before it unlocks: the unlock record's countForUnlock minus its
  // unlockProgress minus the humans eaten and not yet counted (StatsManager.GetNumberOfHumansEaten).
  // Without the progression's records no kind is near its unlock.
  std::function<int(Characters)> HumansLeftToUnlock = [](Characters) {
    return std::numeric_limits<int>::max() / 2;
  };
  // GameAnalyticManager.SpawnHuman: one civilian spawn of the kind.
  std::function<void(Characters)> SpawnHuman = [](Characters) {};

  // HumansManager.Initialize with the scene's pools (when the acts manager is enabled).
  std::function<void(const std::vector<HumanoidPool>&)> HumansManagerInitialize =
      [](const std::vector<HumanoidPool>&) {};
  // HumansManager.ClearActiveHumans (on restart).
  std::function<void()> ClearActiveHumans = [] {};

  // AirStrikeManager.Restart (at each start of spawning and on restart).
  std::function<void()> AirStrikeManagerRestart = [] {};

  // WaveIndicator.SetWave on the HUD: wave number, countdown seconds, elapsed seconds.
  std::function<void(int, float, float)> WaveIndicatorSetWave = [](int, float, float) {};
  // Hides WaveIndicator.countdown.timerLabel when the run stops (skipped when there is none).
  std::function<void()> HideWaveCountdown = [] {};
  // WaveTransition.SetWave on the banner's child, after waveTransitionObj is activated.
  std::function<void(int)> WaveTransitionSetWave = [](int) {};

  // GameAnalyticManager.UpdateActs with the wave counter.
  std::function<void(int)> UpdateActs = [](int) {};
  // GameAnalyticManager.UpdateTime: adds the frame's game time to the run's time survived.
  std::function<void()> UpdateTime = [] {};
  // StatsManager.SurviveWavesTriggered (each act change into wave 2 or later).
  std::function<void()> SurviveWavesTriggered = [] {};
};

}  // namespace shamble

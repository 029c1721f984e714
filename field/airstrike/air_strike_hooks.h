// What the air strikes ask of the acts, the player's line, the HUD, haptics and the statistics. The
// scene wiring connects each to its owner; until then each gives the answer of a run with no player
// head (so no strike falls) and does nothing.
#pragma once
#include <functional>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace shamble {

struct AirStrikeHooks {
  // ActsManager.curWave: the wave being played.
  std::function<int()> curWave = [] { return 0; };
  // The current act's airStrikeDistMin and airStrikeDistMax (ActsManager), in cells.
  std::function<int()> airStrikeDistMin = [] { return 0; };
  std::function<int()> airStrikeDistMax = [] { return 0; };
  // PlayerZombieController.headZombie: the head's body object, or nullptr while there is none.
  std::function<engine::GameObject*()> headZombie = [] { return nullptr; };
  // Humanoid.GetVel of the player's head: its unit direction of travel.
  std::function<engine::Vector3()> GetVel = [] { return engine::Vector3{}; };
  // ZombieLine.HasShield of the player's line (PlayerZombieController.MyLine).
  std::function<bool()> HasShield = [] { return false; };
  // BrainButton.CanUseBrain: the HUD's brain button can be used now.
  std::function<bool()> CanUseBrain = [] { return true; };
  // The saved "BrainPowerups" (brains in stock); the default reads the save manager when it is up.
  std::function<int()> BrainPowerups;
  // PlayerZombieController.TryShakeCam, reached through UIScreenManager.playerZombie.
  std::function<void()> TryShakeCam = [] {};
  // HapticsFeedbackManager.Impact(HapticsImpactFeedback.Light).
  std::function<void()> ImpactLight = [] {};
  // StatsManager.IncrementStat(IntStats.STAT_NEAR_MISSES_AIRSTRIKE, 1).
  std::function<void()> IncrementNearMissStat = [] {};

  AirStrikeHooks();
};

}  // namespace shamble

// What the acts manager's threat routines ask of the tutorial and the analytics. The defaults read
// the game's shared hook tables (screens and tutorial, play field); the analytics count does nothing
// until the platform services install it.
#pragma once
#include <functional>
#include <string>

#include "foundation/roster/characters.h"

namespace shamble {

struct ThreatHooks {
  // TutorialManager.IsTutorialCompleted.
  std::function<bool()> IsTutorialCompleted;
  // TutorialManager.PassedTutorial for a named step.
  std::function<bool(const std::string& step)> PassedTutorial;
  // GameAnalyticManager.SpawnHuman: one armed human placed on the beach.
  std::function<void(Characters)> SpawnHuman = [](Characters) {};

  ThreatHooks();
};

}  // namespace shamble

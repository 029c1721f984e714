#include "app/run_start.h"

#include "line/control/player_zombie_controller.h"
#include "progression/stats/stats_manager.h"

namespace shamble {

namespace {
SubstituteStart& Hook() {
  static SubstituteStart start = &PlayerZombieController::StartRunFromSubstitute;
  return start;
}
}  // namespace

void SetSubstituteStart(SubstituteStart start) {
  Hook() = start ? start : &PlayerZombieController::StartRunFromSubstitute;
}

bool StartSubstituteRun() {
  // As the play button does: the selected character's missions of its level count in this run.
  if (StatsManager* stats = StatsManager::Current()) stats->AddCharacterMissionsOnStartGame();
  return Hook()();
}

}  // namespace shamble

#include "app/run_start.h"

#include "line/control/player_zombie_controller.h"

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
  return Hook()();
}

}  // namespace shamble

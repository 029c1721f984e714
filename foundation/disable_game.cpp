/*
 * Switches the registered cameras and the game clock together: true enables the cameras and
 * resumes time, false disables them and pauses it. Without a camera registry only the clock
 * changes.
 */
#include "foundation/disable_game.h"

#include "engine/log.h"
#include "foundation/time_scale_manager.h"

namespace shamble {

void DisableGame::Enable(bool enable) {
  if (cameraRegistry)
    for (engine::Component* camera : cameraRegistry->GetAll<engine::Component>()) camera->setEnabled(enable);
  if (enable) {
    TimeScaleManager::ResumeTime();
    engine::Log::Info("Game resumed: the main screen was left");
  } else {
    TimeScaleManager::PauseTime();
    engine::Log::Info("Game time paused behind the main screen");
  }
}

}  // namespace shamble

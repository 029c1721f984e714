/*
 * Ties the main screen's showing and leaving to the registered cameras and to a single pause
 * reason, MainScreen.
 */
#include "foundation/core/disable_game.h"

#include "engine/core/log.h"
#include "engine/presentation/camera.h"
#include "foundation/time/time_scale_manager.h"

namespace shamble {

void DisableGame::OnEnable() {
  if (!ignoreOnce) Enable(false);
  ignoreOnce = false;
}

void DisableGame::OnDisable() {
  // Runs even when ignoreOnce skipped the pause, so leaving ends with cameras on either way.
  Enable(true);
}

void DisableGame::Enable(bool enable) {
  if (cameraRegistry)
    for (engine::Camera* camera : cameraRegistry->GetAll<engine::Camera>())
      if (camera) camera->setEnabled(enable);
  if (enable) {
    TimeScaleManager::Resume(PauseReason::MainScreen);
    engine::Log::Info("Game resumed: the main screen was left");
  } else {
    TimeScaleManager::Pause(PauseReason::MainScreen);
    engine::Log::Info("Game time paused behind the main screen");
  }
}

}  // namespace shamble

/*
 * Quits the game on an Escape release: the key is tested first, then the screens port, and true
 * comes back only after RequestExit(0).
 */
#include "line/input/back_key.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "foundation/ports.h"

namespace shamble {

bool BackKey::QuitIfReleased() {
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return false;
  ScreensPort& screens = *foundationPorts().screens;
  if (screens.IsInHUD() || screens.IsInGameOver()) return false;
  engine::Log::Info("Back key: quitting");
  engine::Engine::RequestExit(0);
  return true;
}

}  // namespace shamble

/*
 * Holds the storage of the static broadcasts and hooks their clearing into the engine's reset, so
 * handlers bound to objects of one engine are not called in the next.
 */
#include "foundation/core/game_broadcasts.h"

#include "engine/core/engine.h"

namespace shamble {

engine::Event<> GameBroadcasts::onInitializeGame;
engine::Event<> GameBroadcasts::onRestartGame;
engine::Event<> GameBroadcasts::onPlayerDeath;
engine::Event<> GameBroadcasts::onPlayerStartMoving;
engine::Event<bool> GameBroadcasts::onSFXChanged;
engine::Event<bool> GameBroadcasts::onAudioChanged;

namespace {
// A fresh engine (tests) starts with no subscribers.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] { GameBroadcasts::ClearAll(); });
  return true;
}();
}  // namespace

// A broadcast left out here would keep its subscribers across a reset.
void GameBroadcasts::ClearAll() {
  onInitializeGame.Clear();
  onRestartGame.Clear();
  onPlayerDeath.Clear();
  onPlayerStartMoving.Clear();
  onSFXChanged.Clear();
  onAudioChanged.Clear();
}

}  // namespace shamble

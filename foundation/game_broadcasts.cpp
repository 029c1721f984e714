/*
 * Defines the static events declared in GameBroadcasts. ClearAll clears all six, so a listener
 * that must go on hearing one has to be added again afterwards.
 */
#include "foundation/game_broadcasts.h"

namespace shamble {

engine::Event<> GameBroadcasts::onInitializeGame;
engine::Event<> GameBroadcasts::onRestartGame;
engine::Event<> GameBroadcasts::onPlayerDeath;
engine::Event<> GameBroadcasts::onPlayerStartMoving;
engine::Event<bool> GameBroadcasts::onSFXChanged;
engine::Event<bool> GameBroadcasts::onAudioChanged;

void GameBroadcasts::ClearAll() {
  onInitializeGame.Clear();
  onRestartGame.Clear();
  onPlayerDeath.Clear();
  onPlayerStartMoving.Clear();
  onSFXChanged.Clear();
  onAudioChanged.Clear();
}

}  // namespace shamble

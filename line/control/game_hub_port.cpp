/*
 * Passes each hub call on to the game manager or the save manager after checking both Initialized
 * and the instance pointer, so a call made while the manager is down does nothing, and a read
 * returns the caller's fallback.
 */
#include "line/control/game_hub_port.h"

#include <limits>

#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"

namespace shamble {

void GameHubPort::GameOver() {
  if (GameManager::Initialized())
    if (GameManager* hub = GameManager::Instance()) hub->GameOver();
}

void GameHubPort::ReportEvent(const std::string& event) {
  if (GameManager::Initialized())
    if (GameManager* hub = GameManager::Instance()) hub->onEventHappened(event);
}

int GameHubPort::GetSavedInt(const char* key, int fallback) {
  if (!SaveManager::Initialized()) return fallback;
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetIntSaveData(key, fallback) : fallback;
}

void GameHubPort::IncrementSavedInt(const char* key) {
  if (!SaveManager::Initialized()) return;
  if (SaveManager* save = SaveManager::Instance()) {
    const int value = save->GetIntSaveData(key, 0);
    // At the int maximum the same value is written back, because adding 1 there would be signed
    // overflow, which is undefined.
    save->SetSaveData(key, value < std::numeric_limits<int>::max() ? value + 1 : value);
  }
}

void GameHubPort::SetSavedFloat(const std::string& key, float value) {
  if (!SaveManager::Initialized()) return;
  if (SaveManager* save = SaveManager::Instance()) save->SetFloatSaveData(key, value);
}

}  // namespace shamble

/*
 * Builds the process-wide hook table on the first call of playerHooks and returns that same object
 * from then on. Defaults fills the hooks the header leaves empty, since calling an empty
 * std::function throws. ResetPlayerHooks assigns into the existing table, so references held to it
 * stay valid.
 */
#include "line/control/player_hooks.h"

#include <string>
#include <string_view>

#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"

namespace shamble {

namespace {

PlayerHooks Defaults() {
  PlayerHooks h;
  h.IsActiveChallenge = [](const char* challenge) {
    // A view, not a static string: the first look-up in a run must not allocate the key.
    constexpr std::string_view key = "CurrentActiveChallengeID";
    if (!SaveManager::Initialized()) return false;
    SaveManager* save = SaveManager::Instance();
    const std::string* active = save ? save->stringValues.Find(key) : nullptr;
    // Compares the text and not the pointers; with no save manager or no stored value the answer
    // is false.
    return active && *active == challenge;
  };
  h.GameOver = [] {
    if (GameManager::Initialized())
      if (GameManager* hub = GameManager::Instance()) hub->GameOver();
  };
  h.IncrementSavedInt = [](const char* key) {
    if (!SaveManager::Initialized()) return;
    if (SaveManager* save = SaveManager::Instance()) save->SetSaveData(key, save->GetIntSaveData(key, 0) + 1);
  };
  h.SetSavedFloat = [](const std::string& key, float value) {
    if (!SaveManager::Initialized()) return;
    if (SaveManager* save = SaveManager::Instance()) save->SetFloatSaveData(key, value);
  };
  return h;
}

}  // namespace

PlayerHooks& playerHooks() {
  static PlayerHooks hooks = Defaults();
  return hooks;
}

void ResetPlayerHooks() {
  playerHooks() = Defaults();
}

}  // namespace shamble

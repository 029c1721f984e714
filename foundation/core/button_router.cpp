// GameManager::onButtonPressed: the table from a button's screen link to its action.
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_scale_manager.h"

namespace shamble {

namespace {

// "TogglePauseGame" pauses under its own reason while the settings it opened are up: each popup's
// clean-up asks whether any popup is left, and the last one gone releases the reason. The game's
// audio comes back with it unless the pause panel or a tutorial step still holds the game.
void ReleaseTogglePauseWhenNoPopupIsLeft() {
  if (foundationPorts().screens->HasActivePopup()) return;
  EventManager::StopListening("CleanupDialog", &ReleaseTogglePauseWhenNoPopupIsLeft);
  TimeScaleManager::Resume(PauseReason::TogglePauseGame);
  if (TimeScaleManager::IsHeld(PauseReason::PausePanel) ||
      TimeScaleManager::IsHeld(PauseReason::TutorialStep))
    return;
  if (auto* audio = AudioManager::Instance()) audio->PauseGameAudio(false);
}

void TogglePauseGame(ScreensPort& s) {
  TimeScaleManager::Pause(PauseReason::TogglePauseGame);
  if (auto* audio = AudioManager::Instance()) audio->PauseGameAudio(true);
  s.ShowSettingsDialog();
  // Listened to once however often the key is pressed; no popup came up: nothing holds the pause.
  EventManager::StopListening("CleanupDialog", &ReleaseTogglePauseWhenNoPopupIsLeft);
  EventManager::StartListening("CleanupDialog", &ReleaseTogglePauseWhenNoPopupIsLeft);
  ReleaseTogglePauseWhenNoPopupIsLeft();
}

}  // namespace

const std::map<std::string, int>& GameManager::ButtonTable() {
  static const std::map<std::string, int> table = [] {
    const char* keys[] = {
        "TogglePauseGame", "RestartGame",    "Main",        "Settings",    "Miner",
        "Challenges",      "Store",          "Collection",  "Leaderboard", "OtherGames",
        "Intro",           "Gameplay",       "PostMatch",   "SaveLife",    "WatchVideoForCurrency",
        "Achievements",    "SFXToggle",      "AudioToggle", "Twitter",     "RateApp",
        "RemoveAds",       "RestorePurchase"};
    std::map<std::string, int> t;
    for (int i = 0; i < 22; ++i) t[keys[i]] = i;
    return t;
  }();
  return table;
}

void GameManager::onButtonPressed(const std::string& screenLink) {
  if (screenLink.empty()) return;
  const auto& table = ButtonTable();
  auto it = table.find(screenLink);
  if (it == table.end()) return;
  const FoundationPorts& n = foundationPorts();
  ScreensPort& s = *n.screens;
  switch (it->second) {
    case 0:
      TogglePauseGame(s);
      break;
    case 1:
      onRestartGame.Invoke();
      break;
    case 2:
      s.GoToMainScreen();
      break;
    case 3:
      s.ShowSettingsDialog();
      break;
    case 4:
      s.ShowMinerDialog();
      break;
    case 5:
      if (s.IsOnResults() || s.IsOnZombipedia()) n.progression->RefreshInformation();
      break;
    case 6:
      s.ShowStoreDialog();
      break;
    case 7:
      if (s.OnFirstTutorial())
        s.onPlayButtonHit();
      else
        s.onZombieCollectionButtonHit();
      break;
    case 8:
      s.onLeaderboardButtonHit();
      break;
    case 9:
      s.ShowMoreGamesDialog();
      break;
    case 10:
      s.onPlayButtonHit();
      break;
    case 11:
      s.EnterGameplay();
      break;
    case 12:
      s.onGameOverContinueHit();
      break;
    case 13:
      s.WatchVideoToSaveLife();
      break;
    case 14:
      s.WatchVideoForCurrency(false);
      break;
    case 16:
      if (SaveManager* save = SaveManager::Instance())
        onSFXChanged.Invoke(!save->GetBoolSaveData("SFXEnabled", false));
      break;
    case 17:
      if (SaveManager* save = SaveManager::Instance())
        onAudioChanged.Invoke(!save->GetBoolSaveData("SoundEnabled", false));
      break;
    case 19:
      s.ShowRateGame();
      break;
    case 21:
      n.services->RestorePurchases();
      break;
    default:
      break;  // 15 "Achievements", 18 "Twitter", 20 "RemoveAds": accepted, nothing to do
  }
}

}  // namespace shamble

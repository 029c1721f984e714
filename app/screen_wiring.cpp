#include "app/screen_wiring.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "foundation/core/neighbours.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

namespace {

// A router key whose owner is not built yet: one log line the first time it is pressed.
auto NotServed(const char* key) {
  // Accepts and ignores whatever a hook passes, so one helper fits different signatures. The
  // pointer is captured, not the text, so key must outlive the hook, as a string literal does.
  return [key](auto&&...) {
    // Shared by keys whose hooks take the same argument types. The insert succeeds just for a key
    // not seen yet, so pressing SaveLife twice logs once.
    static std::set<std::string> told;
    if (told.insert(key).second)
      engine::Log::Info(std::string("Button \"") + key + "\": nothing serves it yet");
  };
}

PopupManager* Popups() {
  return PopupManager::Instance();
}

}  // namespace

void InstallScreens() {
  UIScreenManager::Reset();
  ScreenHooks& s = neighbours().screens;
  s.UIScreenManagerInit = &UIScreenManager::Init;
  s.GoToMainScreen = &UIScreenManager::GoToMainScreen;
  s.SetHeaderData = &UIScreenManager::SetHeaderData;
  s.onGameOver = &UIScreenManager::onGameOver;
  s.onPlayButtonHit = &UIScreenManager::onPlayButtonHit;
  s.EnterGameplay = &UIScreenManager::EnterGameplay;
  s.onGameOverContinueHit = &UIScreenManager::onGameOverContinueHit;
  s.onLeaderboardButtonHit = &UIScreenManager::onLeaderboardButtonHit;
  s.onZombieCollectionButtonHit = &UIScreenManager::onZombieCollectionButtonHit;
  s.IsInHUD = &UIScreenManager::IsInHUD;
  s.IsInGameOver = &UIScreenManager::IsInGameOver;
  s.IsOnResults = &UIScreenManager::IsOnResults;
  s.IsOnZombipedia = &UIScreenManager::IsOnZombipedia;
  // Reports no active popup when there is no popup manager.
  s.HasActivePopup = [] {
    PopupManager* p = Popups();
    return p && p->ActivePopup() != nullptr;
  };
  s.ShowSettingsDialog = [] {
    if (PopupManager* p = Popups()) p->ShowSettingsDialog();
  };
  s.ShowMinerDialog = [] {
    if (PopupManager* p = Popups()) p->ShowMinerDialog();
  };
  s.ShowStoreDialog = [] {
    if (PopupManager* p = Popups()) p->ShowStoreDialog();
  };
  s.ShowMoreGamesDialog = [] {
    if (PopupManager* p = Popups()) p->ShowMoreGamesDialog();
  };
  // Their owners (ads, the store page, the HUD's pause) come later.
  s.WatchVideoToSaveLife = NotServed("SaveLife");
  s.WatchVideoForCurrency = NotServed("WatchVideoForCurrency");
  s.ShowRateGame = NotServed("RateApp");
}

}  // namespace shamble

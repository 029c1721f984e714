/*
 * Forwards the port calls of the lower layers to the screen manager, popups, banners, coin
 * flights, HUD and tutorial. The ports hold no state of their own: each call looks up its target
 * at that moment, so targets may appear or vanish between calls. When a looked-up target is
 * absent, commands are dropped silently and questions get a fixed answer, chosen so that the game
 * can go on.
 */
#include "screens/screens_port.h"

#include <string>

#include "engine/core/log.h"
#include "screens/coins/coin_presentations.h"
#include "screens/hud/hud_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_notifications.h"
#include "screens/popups/popup_manager.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/tutorial_screen.h"

namespace shamble {

namespace {

PopupManager* Popups() {
  return PopupManager::Instance();
}

}  // namespace

// The screen manager is reached through static calls, so these forwards need no null check, unlike
// the popup ones below.
void GameScreensPort::UIScreenManagerInit() {
  UIScreenManager::Init();
}
void GameScreensPort::GoToMainScreen() {
  UIScreenManager::GoToMainScreen();
}
void GameScreensPort::SetHeaderData() {
  UIScreenManager::SetHeaderData();
}
void GameScreensPort::onGameOver() {
  UIScreenManager::onGameOver();
}
void GameScreensPort::onPlayButtonHit() {
  UIScreenManager::onPlayButtonHit();
}
void GameScreensPort::EnterGameplay() {
  UIScreenManager::EnterGameplay();
}
void GameScreensPort::onGameOverContinueHit() {
  UIScreenManager::onGameOverContinueHit();
}
void GameScreensPort::onLeaderboardButtonHit() {
  UIScreenManager::onLeaderboardButtonHit();
}
void GameScreensPort::onZombieCollectionButtonHit() {
  UIScreenManager::onZombieCollectionButtonHit();
}
bool GameScreensPort::IsInHUD() {
  return UIScreenManager::IsInHUD();
}
bool GameScreensPort::IsInGameOver() {
  return UIScreenManager::IsInGameOver();
}
bool GameScreensPort::IsOnResults() {
  return UIScreenManager::IsOnResults();
}
bool GameScreensPort::IsOnZombipedia() {
  return UIScreenManager::IsOnZombipedia();
}

bool GameScreensPort::HasActivePopup() {
  PopupManager* p = Popups();
  // Without a popup manager no popup can be open, so the answer is false.
  return p && p->HasOpenPopup();
}
void GameScreensPort::ShowSettingsDialog() {
  if (PopupManager* p = Popups()) p->ShowSettingsDialog();
}
void GameScreensPort::ShowMinerDialog() {
  if (PopupManager* p = Popups()) p->ShowMinerDialog();
}
void GameScreensPort::ShowStoreDialog() {
  if (PopupManager* p = Popups()) p->ShowStoreDialog();
}
void GameScreensPort::ShowMoreGamesDialog() {
  if (PopupManager* p = Popups()) p->ShowMoreGamesDialog();
}

void GameScreensPort::ShowRateGame() {
  UIScreenManager::ShowRateGame();
}

bool GameHudPort::HasContinued() {
  return UIScreenManager::HasContinued();
}

// The point is passed on as it is and must already be in canvas space;
// GameHudPort::CoinPresentation is the entry for world positions.
void GameScreensPort::onCoinPresentation(int amount, engine::Vector3 at, bool inHud) {
  CoinPresentations::Present(amount, at, inHud);
}

void GameScreensPort::ForceHideNotifications() {
  GameNotifications::ForceHideNotifications();
}

void GameScreensPort::Pause() {
  UIScreenManager::Pause();
}

void GameHudPort::CoinPresentation(int amount, const engine::Vector3& world) {
  // Projects the world point first, because Present takes a canvas point. The flag is fixed to
  // true since these coins go to the HUD.
  CoinPresentations::Present(amount, CoinPresentations::ProjectToCanvas(world), true);
}

void GameHudPort::HudSetPowerup(LinePickup* pickup, ZombieLine* line) {
  // The HUD manager is read anew for each call; while there is none, the power-up is simply not
  // displayed.
  if (HUDManager* h = UIScreenManager::hudManager.get()) h->SetPowerup(pickup, line);
}
void GameHudPort::HudUpdatePowerupTimer(float seconds) {
  if (HUDManager* h = UIScreenManager::hudManager.get()) h->UpdatePowerupTimer(seconds);
}
void GameHudPort::HudRemovePowerup(PickupType type) {
  if (HUDManager* h = UIScreenManager::hudManager.get()) h->RemovePowerup(type);
}
void GameHudPort::HudUpdateZombieCount(ZombieLine* line) {
  if (HUDManager* h = UIScreenManager::hudManager.get()) h->UpdateZombieCount(line);
}
void GameHudPort::ShowArrows(bool show) {
  UIScreenManager::ShowArrows(show);
}
void GameHudPort::HideArrow(MoveDir dir) {
  UIScreenManager::HideArrow(dir);
}

bool GameScreensPort::IsTutorialOverlayUp() {
  TutorialScreen* overlay = TutorialScreen::current.get();
  // No overlay screen counts as no overlay up.
  return overlay && overlay->IsOverlayUp();
}
bool GameScreensPort::IsTutorialCompleted() {
  TutorialManager* m = TutorialManager::Instance();
  // A missing manager counts as completed, so features gated on the tutorial, such as the share
  // badge on the results, stay available.
  return !m || m->IsTutorialCompleted();
}
bool GameScreensPort::OnFirstTutorial() {
  TutorialManager* m = TutorialManager::Instance();
  // Here a missing manager means false, the opposite default with the same effect: the intro shows
  // its numbers as in a normal run. Index 0 is the first tutorial.
  return m && m->OnTutorial(0);
}
bool GameScreensPort::OnTutorial(const std::string& tutorial) {
  TutorialManager* m = TutorialManager::Instance();
  // Asks by name instead of index; false without a manager, so a continue is then treated as an
  // ordinary paid one.
  return m && m->OnTutorial(std::string_view(tutorial));
}
void GameScreensPort::TutorialOnSaveDataInitialize() {
  if (TutorialManager* m = TutorialManager::Instance()) m->OnSaveDataInitialize();
}

}  // namespace shamble

/*
 * Forwards progression's calls to the popup stack, the screen manager and the banner queue,
 * keeping no state of its own. The popup calls go through the PopupManager instance and do nothing
 * while there is none.
 */
#include "screens/progression_screens_port.h"

#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_notifications.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

// The popup manager takes the callback before the header flag, the reverse of the order here.
// Without a manager no box appears and `onButton` is dropped uncalled.
void ProgressionScreens::ShowOKOnlyDialog(const std::string& title, const std::string& text,
                                          const std::string& buttonKey, bool aboveHeader,
                                          std::function<void()> onButton) {
  if (PopupManager* popups = PopupManager::Instance())
    popups->ShowOKOnlyDialog(title, text, buttonKey, std::move(onButton), aboveHeader);
}

void ProgressionScreens::ShowStoreDialogCoins() {
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowStoreDialogCoins();
}

void ProgressionScreens::UpdateGameInfo(int curScore, int highScore) {
  UIScreenManager::UpdateGameInfo(curScore, highScore);
}

void ProgressionScreens::AddMessage(Characters character, bool asHuman, const std::string& text,
                                    GameNotificationType type) {
  GameNotifications::AddMessage(character, asHuman, text, type);
}

void ProgressionScreens::ShowAchievementEarned(int amount, std::function<void(bool)> done) {
  UIScreenManager::ShowAchievementEarned(amount, std::move(done));
}

void ProgressionScreens::RefreshChallengesInfo() {
  UIScreenManager::RefreshChallengesInfo();
}

}  // namespace shamble

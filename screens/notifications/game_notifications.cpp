#include "screens/notifications/game_notifications.h"

#include "engine/core/log.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/challenge_data_setter.h"
#include "screens/notifications/game_update_notification_events.h"

namespace shamble {

void GameNotifications::Init() {
  Singleton<GameNotifications>::Init();
  queuedMessages.reserve(16);
}

void GameNotifications::Reset() {
  queuedMessages.clear();
  challengeControl.reset();
  gameUpdateControl.reset();
  isForcingClose = false;
}

ChallengeDataSetter* GameNotifications::ChallengeControl() {
  if (!challengeControl) challengeControl = UIScreenManager::GetChallengeControl();
  return challengeControl.get();
}

GameUpdateNotificationEvents* GameNotifications::GameUpdateControl() {
  if (!gameUpdateControl) gameUpdateControl = UIScreenManager::GetGameUpdateControl();
  return gameUpdateControl.get();
}

bool GameNotifications::ChallengeShowing() {
  ChallengeDataSetter* c = ChallengeControl();
  return c && c->IsPanelAnimating();
}

bool GameNotifications::UpdateShowing() {
  GameUpdateNotificationEvents* u = GameUpdateControl();
  return u && u->IsPanelAnimating();
}

void GameNotifications::AddMessage(const std::string& text, GameNotificationType type) {
  AddMessage(Characters::Alien, false, text, type);
}

void GameNotifications::AddMessage(Characters character, bool human, const std::string& text,
                                   GameNotificationType type) {
  queuedMessages.push_back({character, human, text, type});
  StartCheck();
}

void GameNotifications::StartCheck() {
  if (GameNotifications* host = Instance()) host->StartSequence(host->Check());
}

engine::Sequence GameNotifications::Check() {
  co_await engine::EndOfFrame();
  ShowNext();
}

void GameNotifications::ShowNext() {
  // While a force-hide waits for its banner to slide out, what comes in meanwhile is cleared with it.
  if (isForcingClose || ChallengeShowing() || UpdateShowing()) return;
  for (auto it = queuedMessages.begin(); it != queuedMessages.end(); ++it) {
    switch (it->_type) {
      case GameNotificationType::CHALLENGE: {
        queuedMessages.erase(it);
        if (ChallengeDataSetter* c = ChallengeControl()) c->RefreshInformation();
        return;
      }
      case GameNotificationType::CHARACTER_UPDATE:
      case GameNotificationType::TREASURE_HUNT: {
        const MessageClass m = *it;
        queuedMessages.erase(it);
        if (GameUpdateNotificationEvents* u = GameUpdateControl())
          u->UpdateInformation(m.character, m.human, m._message);
        return;
      }
      case GameNotificationType::NONE:
        break;
    }
  }
}

void GameNotifications::NotificationClosed() {
  if (isForcingClose)
    queuedMessages.clear();
  else
    StartCheck();
  isForcingClose = false;
}

void GameNotifications::ForceHideNotifications() {
  isForcingClose = true;
  if (ChallengeShowing()) {
    ChallengeControl()->OnForceHide();
  } else if (UpdateShowing()) {
    GameUpdateControl()->OnForceHide();
  } else {
    NotificationClosed();
  }
}

void GameNotifications::ShowChallenges() {
  if (UpdateShowing()) GameUpdateControl()->OnForceHide();
  if (ChallengeDataSetter* c = ChallengeControl()) c->ShowChallengeOnPause();
}

void GameNotifications::HideChallenges() {
  if (ChallengeDataSetter* c = ChallengeControl()) c->HideChallengeOnPause();
}

}  // namespace shamble

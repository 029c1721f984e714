/*
 * Keeps the banner requests in order of arrival and hands them out one at a time. AddMessage
 * stores a request and starts Check, which waits for the end of the frame and calls ShowNext.
 * ShowNext does nothing while a banner is up or a force-hide is under way; otherwise it takes out
 * the first request it can show. The banner calls NotificationClosed when it has gone, and that
 * starts the next check. The queue's state is static, and the instance serves as host for the
 * Check sequence.
 */
#include "screens/notifications/game_notifications.h"

#include <algorithm>

#include "engine/core/log.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/challenge_data_setter.h"
#include "screens/notifications/game_update_notification_events.h"

namespace shamble {

namespace {
// Requests the queue holds without growing.
constexpr std::size_t kKeptRequests = 16;
// The bytes of text each kept request has room for (the longest banner text is under 100).
constexpr std::size_t kTextRoom = 128;
}  // namespace

void GameNotifications::Init() {
  Singleton<GameNotifications>::Init();
  KeepRoom();
}

void GameNotifications::KeepRoom() {
  // A second call does nothing. Reset leaves the flag alone too, since it passes the texts back to
  // the spares.
  if (roomKept) return;
  roomKept = true;
  queuedMessages.reserve(kKeptRequests);
  spareTexts.reserve(kKeptRequests);
  while (spareTexts.size() < kKeptRequests) spareTexts.emplace_back().reserve(kTextRoom);
  shownText.reserve(kTextRoom);
}

void GameNotifications::Reset() {
  while (!queuedMessages.empty()) Remove(queuedMessages.end() - 1);
  shownText.clear();
  challengeControl.reset();
  gameUpdateControl.reset();
  isForcingClose = false;
}

ChallengeDataSetter* GameNotifications::ChallengeControl() {
  // Asked for again whenever the reference is empty, as it is after Reset.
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
  // The character and human values are fillers: ShowNext does not read them for a CHALLENGE
  // request.
  AddMessage(Characters::Alien, false, text, type);
}

void GameNotifications::AddMessage(Characters character, bool human, const std::string& text,
                                   GameNotificationType type) {
  std::string kept;
  // A spare string already has room, so the assign below allocates only when the text is longer
  // than that room or no spare is left.
  if (!spareTexts.empty()) {
    kept = std::move(spareTexts.back());
    spareTexts.pop_back();
  }
  kept.assign(text);
  queuedMessages.push_back({character, human, std::move(kept), type});
  StartCheck();
}

// Keeps the order of the others: taking A from A, B, C rotates to B, C, A and drops the last. `it`
// is no longer valid afterwards, so ShowNext copies what it needs first and returns without going
// on with its loop.
void GameNotifications::Remove(std::vector<MessageClass>::iterator it) {
  // To the back by swaps (each text keeps its own storage), then the storage to the spares.
  std::rotate(it, it + 1, queuedMessages.end());
  std::string text = std::move(queuedMessages.back()._message);
  queuedMessages.pop_back();
  text.clear();
  if (spareTexts.size() < kKeptRequests) spareTexts.push_back(std::move(text));
}

void GameNotifications::StartCheck() {
  // Without an instance no check starts, and the request stays queued until a later one.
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
        Remove(it);
        if (ChallengeDataSetter* c = ChallengeControl()) c->RefreshInformation();
        return;
      }
      case GameNotificationType::CHARACTER_UPDATE:
      case GameNotificationType::TREASURE_HUNT: {
        const Characters character = it->character;
        const bool human = it->human;
        // Remove clears the request's text, so it is swapped out first. The request gets the
        // previous banner's buffer in return, which Remove then hands to the spares.
        shownText.swap(it->_message);
        Remove(it);
        if (GameUpdateNotificationEvents* u = GameUpdateControl())
          u->UpdateInformation(character, human, shownText);
        return;
      }
      // Passed over and left in the queue, so it does not hold up the requests behind it.
      case GameNotificationType::NONE:
        break;
    }
  }
}

void GameNotifications::NotificationClosed() {
  if (isForcingClose)
    while (!queuedMessages.empty()) Remove(queuedMessages.end() - 1);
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
    // With no banner up, none would report its close, and isForcingClose would stay set and block
    // ShowNext. The close is therefore reported from here.
    NotificationClosed();
  }
}

void GameNotifications::ShowChallenges() {
  // isForcingClose stays as it is, so the waiting requests survive this hide. They wait while the
  // challenge banner's isOnPause makes ChallengeShowing true.
  if (UpdateShowing()) GameUpdateControl()->OnForceHide();
  if (ChallengeDataSetter* c = ChallengeControl()) c->ShowChallengeOnPause();
}

void GameNotifications::HideChallenges() {
  if (ChallengeDataSetter* c = ChallengeControl()) c->HideChallengeOnPause();
}

}  // namespace shamble

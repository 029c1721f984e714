/*
 * Picks one of two follow-ups each time the panel is enabled: progress of 1.0 or more starts a
 * real-time wait that ends in a challenge notification, anything less raises the rating event at
 * once.
 */
#include "screens/run/post_match_challenge_cue.h"

#include <string>

#include "foundation/core/event_manager.h"
#include "progression/challenges/achievement_manager.h"
#include "screens/notifications/game_notifications.h"

namespace shamble {

void PostMatchChallengeCue::OnEnable() {
  if (AchievementManager::GetCurrentAchievementPercent() >= 1.0f)
    StartSequence(QueueBanner());
  else
    EventManager::TriggerEvent("CheckRatingsPossibility");
}

engine::Sequence PostMatchChallengeCue::QueueBanner() {
  co_await engine::WaitRealSeconds(kDelaySeconds);
  GameNotifications::AddMessage(std::string(), GameNotificationType::CHALLENGE);
}

}  // namespace shamble

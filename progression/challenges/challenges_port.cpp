/*
 * Passes challenge reports and queries on to the live challenge manager, looked up on each call so
 * that none needs to exist. Without one, reports are dropped and the query is answered by the base
 * class.
 */
#include "progression/challenges/challenges_port.h"

#include "progression/challenges/achievement_manager.h"

namespace shamble {

void AchievementsChallengesPort::SetChallengeValue(const char* challenge, int value) {
  if (AchievementManager* m = AchievementManager::Current()) m->SetValue(challenge, value);
}

void AchievementsChallengesPort::IncrementChallengeValue(const char* challenge, int amount) {
  if (AchievementManager* m = AchievementManager::Current()) m->IncrementValue(challenge, amount);
}

bool AchievementsChallengesPort::IsActiveChallenge(const char* challenge) {
  if (AchievementManager* m = AchievementManager::Current()) return m->IsActiveChallenge(challenge);
  return DefaultChallengesPort::IsActiveChallenge(challenge);
}

}  // namespace shamble

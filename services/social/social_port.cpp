/*
 * Hands the run's score to SocialManager's static call, which handles a missing instance.
 */
#include "services/social/social_port.h"

#include "services/social/social_manager.h"

namespace shamble {

void GameSocialPort::ReportScore(int score) {
  SocialManager::ReportScore(score);
}

}  // namespace shamble

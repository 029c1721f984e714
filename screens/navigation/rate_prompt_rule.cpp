// The rate prompt rule: whether "CheckRatingsPossibility" opens the rate dialog now. Only after the
// tutorial, on the results or the collection panel, after a good moment, at most once a week and four
// times before a year's pause; never again once the player agreed to rate.
#include <limits>

#include "engine/core/log.h"
#include "engine/services/link_opener.h"
#include "foundation/core/link_settings.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/date_time.h"
#include "foundation/time/time_manager.h"
#include "progression/score/score_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

namespace {

constexpr int kAccept = 2;
constexpr std::int64_t kSavedTicksPerDay = 86'400 * DateTime::SavedTicksPerSecond;

std::int64_t NowSavedTicks() {
  if (TimeManager* time = TimeManager::Instance()) return time->GetServerTime().ToSavedTicks();
  return 0;
}

// Whole days from `last` to `now` (the day part of the difference, truncated). An edited save's stamp
// too far from now for the difference saturates at the end it lies towards.
std::int64_t WholeDays(std::int64_t last, std::int64_t now) {
  std::int64_t ticks = 0;
  if (__builtin_sub_overflow(now, last, &ticks))
    ticks = last < now ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return ticks / kSavedTicksPerDay;
}

}  // namespace

void UIScreenManager::AttemptToShowRatingsPrompt() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  if (save->GetIntSaveData("RateAppStatus", 0) == kAccept) return;
  const int count = save->GetIntSaveData("RatingsPromptCount", 0);
  const std::int64_t last = save->GetLongSaveData("RatingsPromptLastShownTime", 0);
  const std::int64_t now = NowSavedTicks();
  if (count >= 4) {
    if (WholeDays(last, now) < 365) return;
    save->SetSaveData("RatingsPromptCount", 0);
    save->SaveData();
    return;
  }
  const int unlocked = static_cast<int>(save->GetFloatSaveData("ZombiesUnlocked", 0.0f));
  const int upgrades = save->GetIntSaveData("UpgradesPurchased", 0);
  const ScoreManager* score = ScoreManager::Instance();
  const bool brokeHigh = score && score->BrokeHighScore();
  const int highScore = save->GetIntSaveData("HighScore", 0);
  const float playTime = save->GetFloatSaveData("PlayTimeForLastRun", 0.0f);
  if (!foundationPorts().screens->IsTutorialCompleted()) return;
  const bool results = IsOnResults();
  const bool collection = IsOnZombipedia();
  bool prompt = false;
  if (last == 0) {
    if (results)
      prompt = (brokeHigh && highScore > 14999) || playTime > 1200.0f ||
               (unlocked >= 4 && unlocked > zombieUnlockedCount) ||
               save->GetIntSaveData("SessionCount", 0) >= 2;
    else if (collection)
      prompt = unlocked >= 4 || upgrades >= 5;
  } else {
    if (WholeDays(last, now) < 7) return;
    if (results)
      prompt = (brokeHigh && highScore > 15000) || playTime > 1200.0f ||
               (unlocked >= 5 && unlocked > zombieUnlockedCount);
    else if (collection)
      prompt = unlocked >= 5 || upgrades >= 6;
  }
  if (!prompt) return;
  save->SetLongSaveData("RatingsPromptLastShownTime", now);
  save->SetSaveData("RatingsPromptCount", count + 1);
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowRateAppCheckPrompt();
  save->SaveData();
}

void UIScreenManager::ShowRateGame() {
  engine::LinkOpener::Open(LinkSetting("storePage"));
}

}  // namespace shamble

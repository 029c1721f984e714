/*
 * Ties the pause to the panel's visible life: Show takes it and Closing gives it back after the
 * hide animation, with OnDisable as the fallback for a panel switched off early. holdsPause_ makes
 * sure each of these paths releases it only once.
 */
#include "screens/run/pause_screen.h"

#include <algorithm>

#include "engine/ui/number_format.h"
#include "foundation/util/utility_functions.h"
#include "progression/score/score_manager.h"
#include "screens/notifications/game_notifications.h"
#include "screens/popups/popup_manager.h"
#include "screens/widgets/value_roller.h"

namespace shamble {

namespace {

void SetN0(engine::TextLabel* label, long long value) {
  if (!label) return;
  char digits[engine::NumberFormat::kMaxN0];
  const std::size_t n = engine::NumberFormat::N0(digits, sizeof digits, value);
  label->setTextView(std::string_view(digits, n));
}

}  // namespace

void PauseScreen::ShowScore() {
  // Without the HUD's roller the keeper's score stands in.
  const ValueRoller* roller = scoreValue.get();
  const long long score = roller ? roller->DisplayValue() : ScoreManager::GetCurScore();
  if (score == shownScore_) return;
  shownScore_ = score;
  SetN0(scoreLabel.get(), score);
}

void PauseScreen::Show(int highScore) {
  // Reopening during a close must cancel that sequence, or it would resume the game and hide the
  // panel just shown.
  StopSequence(closeSequence_);
  // No score of zero or more equals -1, so ShowScore rewrites the label even if the score is
  // unchanged since last time.
  shownScore_ = -1;
  SetN0(highScoreLabel.get(), highScore);
  gameObject()->SetActive(true);
  ShowScore();
  if (engine::Animator* a = animator.get()) a->SetBool("Show", true);
  UtilityFunctions::PauseGame(PauseReason::PausePanel);
  holdsPause_ = true;
  GameNotifications::ShowChallenges();
}

void PauseScreen::Update() {
  ShowScore();
}

void PauseScreen::Close() {
  if (!gameObject()->activeInHierarchy() || closing()) return;
  closeSequence_ = StartSequence(Closing());
}

void PauseScreen::Settings() {
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowSettingsDialog();
}

engine::Sequence PauseScreen::Closing() {
  GameNotifications::HideChallenges();
  engine::Animator* a = animator.get();
  if (a) a->SetBool("Show", false);
  // Two frames give the animator time to react to the bool before its state's length is read.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  const float hide =
      a && a->controller() && a->layerCount() > 0 ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f;
  co_await engine::WaitRealSeconds(std::max(0.0f, hide));
  // Resuming clears holdsPause_ before the panel goes off, so OnDisable finds nothing left to
  // release.
  Resume();
  closeSequence_ = engine::SequenceHandle();
  gameObject()->SetActive(false);
}

void PauseScreen::Resume() {
  if (!holdsPause_) return;
  holdsPause_ = false;
  UtilityFunctions::UnPauseGame(PauseReason::PausePanel);
}

void PauseScreen::OnDisable() {
  if (holdsPause_) GameNotifications::HideChallenges();
  Resume();
}

}  // namespace shamble

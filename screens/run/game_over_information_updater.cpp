/*
 * Computes the price of a continue, fills the game-over labels and turns the panel's buttons into
 * calls to the button router or the screen manager. SetData works out the badge flag, which
 * OnEnable applies again whenever the panel is switched on. In the tutorial, GainCoinsForTutorial
 * starts the coin flight and waits for one "UpdateCurrency" before the shown balance rises.
 */
#include "screens/run/game_over_information_updater.h"

#include <algorithm>
#include <limits>

#include "engine/presentation/animator.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_notifications.h"
#include "screens/widgets/value_roller.h"

namespace shamble {

namespace {

void SetText(engine::TextLabel* label, int value) {
  if (label) label->setNumberN0(value);
}

void Press(const std::string& key) {
  if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed(key);
}

}  // namespace

// Doubles step by step: base 100 with 3 continues gives 200, 400, 800. The loop stops at the int
// maximum, so the 64-bit product cannot overflow; from 100, the 25th doubling is the first to be
// capped. A negative base counts as 0, and zero or negative continues leave the base price.
int GameOverInformationUpdater::CostToContinue(int basePrice, int continues) {
  constexpr std::int64_t kTop = std::numeric_limits<int>::max();
  std::int64_t price = std::max(0, basePrice);
  for (int i = 0; i < continues && price > 0 && price < kTop; ++i) price = std::min(kTop, price * 2);
  return static_cast<int>(price);
}

int GameOverInformationUpdater::CostToContinue() const {
  return CostToContinue(coinsToContinue, UIScreenManager::Continues);
}

bool GameOverInformationUpdater::OnReviveTutorial() const {
  return foundationPorts().screens->OnTutorial(reviveTutorial);
}

void GameOverInformationUpdater::SetData(int score, int highScore) {
  SetText(currentScoreLabel.get(), score);
  SetText(highScoreLabel.get(), highScore);
  SaveManager* save = SaveManager::Instance();
  if (ValueRoller* coins = currentCoinsValue.get())
    coins->setDisplayValue(save ? Currency::Read(*save, Currency::kCoins) : 0);
  SetText(coinsLabel.get(), CostToContinue());
  if (engine::GameObject* video = watchAdButton.get())
    video->SetActive(!UIScreenManager::hasWatchedVideoInCurrentRun && !OnReviveTutorial());
  // A tie counts as a new best: 500 against 500 raises the badge.
  triggerHighScore = score >= highScore;
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("HighScore", triggerHighScore);
}

void GameOverInformationUpdater::WatchAd() {
  Press(watchAdCallback);
}

GameOverInformationUpdater::GameOverInformationUpdater() {
  OnMessage("GainCoinsForTutorial", [this] { GainCoinsForTutorial(); });
}

void GameOverInformationUpdater::PayToContinue() {
  UIScreenManager::PayToSaveLife(CostToContinue(), OnReviveTutorial());
}

void GameOverInformationUpdater::Continue() {
  Press(continueCallback);
}

void GameOverInformationUpdater::GainCoinsForTutorial() {
  // Dropping an earlier listener first keeps a repeated message from registering twice. The new
  // one is in place before the coins start, so an event raised during that call is still caught.
  StopListeningForCoins();
  EventManager::StartListening("UpdateCurrency", this, &GameOverInformationUpdater::OnTutorialCoinsShown);
  listeningForCoins_ = true;
  foundationPorts().screens->onCoinPresentation(CostToContinue(), {}, false);
}

void GameOverInformationUpdater::OnTutorialCoinsShown() {
  StopListeningForCoins();
  if (ValueRoller* coins = currentCoinsValue.get()) {
    // Added in 64 bits and capped, because both the balance and the price may be near the int
    // maximum.
    const std::int64_t raised = static_cast<std::int64_t>(coins->Value()) + CostToContinue();
    coins->setValue(static_cast<int>(std::min<std::int64_t>(raised, std::numeric_limits<int>::max())));
  }
}

void GameOverInformationUpdater::StopListeningForCoins() {
  if (!listeningForCoins_) return;
  EventManager::StopListening("UpdateCurrency", this, &GameOverInformationUpdater::OnTutorialCoinsShown);
  listeningForCoins_ = false;
}

void GameOverInformationUpdater::OnEnable() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("HighScore", triggerHighScore);
  GameNotifications::ShowChallenges();
  StartSequence(TellOpen());
}

engine::Sequence GameOverInformationUpdater::TellOpen() {
  co_await engine::WaitRealSeconds(0.5);
  EventManager::TriggerEvent("DialogOpen");
}

void GameOverInformationUpdater::OnDisable() {
  // A panel closed within the first half second thus never raises "DialogOpen".
  StopAllSequences();
  GameNotifications::HideChallenges();
}

void GameOverInformationUpdater::OnDestroy() {
  // Disabling leaves the coin listener registered, so it has to go here if its event never came.
  StopListeningForCoins();
}

}  // namespace shamble

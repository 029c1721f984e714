/*
 * Waits for the coin total to finish rolling, then hides it after a short delay. The flag
 * listening_ mirrors the registration with EventManager and stays set through the delay, until the
 * total is hidden or the header is disabled or destroyed.
 */
#include "screens/coins/header.h"

#include <string>

#include "foundation/core/event_manager.h"
#include "screens/navigation/ui_screen_manager.h"

namespace shamble {

namespace {

const std::string kRollerComplete = "CoinValueRollerComplete";

}  // namespace

void Header::HideCoinsAfterPresentation() {
  // A repeated call keeps the one registration, so one event starts one hide.
  if (listening_) return;
  listening_ = true;
  EventManager::StartListening(kRollerComplete, this, &Header::OnCoinPresentationDone);
}

void Header::OnCoinPresentationDone() {
  if (isActiveAndEnabled()) StartSequence(HideCoinsAfterDelay());
}

engine::Sequence Header::HideCoinsAfterDelay() {
  co_await engine::WaitRealSeconds(0.5);
  UIScreenManager::ShowTotalCoins(false);
  StopListening();
}

void Header::StopListening() {
  if (!listening_) return;
  listening_ = false;
  if (!EventManager::Quitting())
    EventManager::StopListening(kRollerComplete, this, &Header::OnCoinPresentationDone);
}

void Header::OnDisable() {
  StopListening();
}

void Header::OnDestroy() {
  StopListening();
}

}  // namespace shamble

/*
 * Fills the daily login dialog from the prize table and pays the ready day when the collect button
 * is pressed. Opening the dialog builds the rows, stores the ready day in collectDay and hooks the
 * button to that row. A press travels as the event "DL_CollectButtonPressed" back to the dialog,
 * which has the manager record the day and then starts the coin presentation. The presentation's
 * callback refreshes the row and closes the dialog. The flags collected and closed_ keep repeated
 * or late events from paying or closing twice.
 */
#include "screens/timed/daily_login_events.h"

#include "engine/core/log.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/language_data.h"
#include "progression/ports.h"
#include "screens/coins/coin_presentations.h"
#include "screens/coins/header.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/dialog.h"

namespace shamble {

namespace {

// "+" and the amount in digit groups (appended: g++ 12 misreads "+" + text).
std::string Plus(std::int64_t amount) {
  std::string text = "+";
  text += engine::NumberFormat::N0(amount);
  return text;
}

}  // namespace

DL_AvailabilityStatus DailyLoginLineEvent::SetInformation(int index, const DailyLoginPrize& prize) {
  // Rows count from 0, days from 1: row 0 asks the manager about day 1 and is labelled with it.
  dayIndex = index + 1;
  data = prize;
  if (engine::TextLabel* label = amountText.get()) label->setText(engine::NumberFormat::N0(prize.amount));
  RefreshInformation();
  return status;
}

void DailyLoginLineEvent::RefreshInformation() {
  // The status is asked anew on each call, so the same method serves the first fill and the
  // repaint after a collect.
  status = DailyLoginManager::IsAvailable(dayIndex);
  // Both markers go off first, because a ready row can turn into a claimed one and each case only
  // switches on its own.
  if (engine::GameObject* a = active.get()) a->SetActive(false);
  if (engine::GameObject* i = inactive.get()) i->SetActive(false);
  if (engine::TextLabel* label = dayText.get())
    label->setText(LanguageData::GetLocalizedString("DL_DAY", {std::to_string(dayIndex)}));
  engine::Image* bg = bgImage.get();
  switch (status) {
    case DL_AvailabilityStatus::READY_TO_CLAIM:
      if (bg) bg->setColor(claimedBG);
      if (engine::GameObject* a = active.get()) a->SetActive(true);
      break;
    case DL_AvailabilityStatus::CLAIMED:
      if (bg) bg->setColor(unclaimedBG);
      if (engine::GameObject* i = inactive.get()) i->SetActive(true);
      break;
    case DL_AvailabilityStatus::NOT_READY:
      if (engine::GameObject* a = active.get()) a->SetActive(true);
      break;
  }
}

void DailyLoginLineEvent::onCollectPressed() {
  EventManager::TriggerEvent("DL_CollectButtonPressed");
}

void DailyLoginEvents::Awake() {
  OnMessage("onOpen", [this] {
    BuildInformation();
    StartSequence(OpeningSequence());
  });
  OnMessage("onClose", [this] { OwnClose(); });
}

void DailyLoginEvents::Start() {
  if (UIScreenManager::IsOnMainScreen()) {
    UIScreenManager::ShowTotalCoins(true);
    if (engine::GameObject* header =
            engine::UiLookup::Find(UIScreenManager::notchPositionObj.get(), "Header"))
      if (auto* h = header->GetComponent<Header>()) h->HideCoinsAfterPresentation();
  }
  EventManager::StartListening("DL_CollectButtonPressed", this, &DailyLoginEvents::CollectReward);
}

// Null for a missing holder, an index outside the children or a child without the component. An
// unset collectDay of -1 reaches this as index -2 and so gives null too.
DailyLoginLineEvent* DailyLoginEvents::Row(int index) const {
  engine::GameObject* holder = contentHolder.get();
  if (!holder || index < 0) return nullptr;
  const auto rows = holder->children();
  if (index >= static_cast<int>(rows.size())) return nullptr;
  return rows[static_cast<std::size_t>(index)]->GetComponent<DailyLoginLineEvent>();
}

void DailyLoginEvents::BuildInformation() {
  const DailyLoginDataObject* table = DailyLoginManager::LoginData();
  if (!table) return;
  for (int i = 0; i < DailyLoginDataObject::kDays; ++i) {
    DailyLoginLineEvent* row = Row(i);
    if (!row) {
      engine::Log::Warning("[DailyLoginEvents] the dialog has no row for day " + std::to_string(i + 1));
      continue;
    }
    // Every row found is filled, whatever its status; only a ready one goes on to the amount label
    // and the button.
    if (row->SetInformation(i, table->dailyLoginPrizes[static_cast<std::size_t>(i)]) !=
        DL_AvailabilityStatus::READY_TO_CLAIM)
      continue;
    if (engine::TextLabel* label = amountText.get()) label->setText(Plus(row->data.amount));
    collectDay = i + 1;
    // This method runs at each opening, so collectHooked_ keeps the button from getting a second
    // listener, which would send the event twice for one press.
    if (ButtonEvent* button = collectButton.get(); button && !collectHooked_) {
      collectHooked_ = true;
      button->onPress.Add(
          [r = engine::Ref<DailyLoginLineEvent>(row)] {
            if (DailyLoginLineEvent* line = r.get()) line->onCollectPressed();
          },
          button);
    }
  }
}

engine::Sequence DailyLoginEvents::OpeningSequence() {
  // The rows are already filled when this wait begins, so they are complete by the time
  // animatorControl is switched on.
  co_await engine::WaitRealSeconds(0.2);
  if (engine::GameObject* a = animatorControl.get()) a->SetActive(true);
}

void DailyLoginEvents::CollectReward() {
  // Stops a press after the payment or after the close. Without a ready row the method ends just
  // below, and collected stays false.
  if (collected || closed_) return;
  DailyLoginLineEvent* row = Row(collectDay - 1);
  if (!row) return;
  const int amount = row->data.amount;
  // The coins, the day, the anchor and the closed flag are saved together at the press.
  DailyLoginManager::CollectDay(collectDay, amount);
  // Raised before the presentation starts, so a press while the coins are still flying is turned
  // away.
  collected = true;
  engine::Vector3 from{};
  if (engine::GameObject* icon = row->icon.get()) from = icon->transform().position();
  // The callback holds a Ref because the dialog may be gone when the coins land; then only the
  // repaint, the closing and the tracking are left out, as the day is already recorded.
  CoinPresentations::Present(amount, from, false, [self = engine::Ref<DailyLoginEvents>(this)](bool) {
    if (DailyLoginEvents* d = self.get()) d->onCollectReward();
  });
}

void DailyLoginEvents::onCollectReward() {
  if (DailyLoginLineEvent* row = Row(collectDay - 1)) row->RefreshInformation();
  if (auto* d = gameObject()->GetComponent<Dialog>()) d->Close();
  progressionPorts().services->TrackEvent("CollectedDailyReward", {});
}

void DailyLoginEvents::OwnClose() {
  if (closed_) return;
  // Raised before the calls below, so a second "onClose" does nothing and CollectReward pays no
  // more.
  closed_ = true;
  EventManager::StopListening("DL_CollectButtonPressed", this, &DailyLoginEvents::CollectReward);
  DailyLoginManager::OnDailyLoginRewardCollected();
  progressionPorts().reminders->SetNotificationForDailyLoginBonus();
}

void DailyLoginEvents::OnDestroy() {
  // Covers a dialog destroyed without an "onClose", which would otherwise stay registered for the
  // event.
  EventManager::StopListening("DL_CollectButtonPressed", this, &DailyLoginEvents::CollectReward);
}

}  // namespace shamble

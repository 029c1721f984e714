/*
 * Handles the buttons of the dialog that asks for permission to send notifications. The answer is
 * stored in the save, reported to the analytics with the kind of notification that opened the
 * dialog, and followed by closing the popup. The kind arrives as a message and must be set before
 * a button is pressed to appear in the event.
 */
#include "services/notifications/notification_dialog_events.h"

#include "foundation/core/event_manager.h"
#include "foundation/save/save_manager.h"
#include "screens/popups/dialog.h"
#include "services/notifications/notification_manager.h"
#include "services/notifications/push_notification_manager.h"
#include "services/ports.h"

namespace shamble {

namespace {

// The numbers are written to the save, so changing them would alter the meaning of existing saves.
enum NotificationStatus { DONT_ASK = 0, ALLOWED_TO_ASK = 1, YES = 2 };

void SetStatus(int status) {
  if (SaveManager* save = SaveManager::Instance()) {
    save->SetSaveData("NotificationsStatus", status);
    save->SaveData();
  }
}

}  // namespace

const char* NotificationDialogEvents::TypeName(Notification type) {
  switch (type) {
    case Notification::DailyLogin:
      return "DailyLogin";
    case Notification::ZombieCycle:
      return "ZombieCycle";
    case Notification::Miner:
      return "Miner";
    case Notification::None:
      break;
  }
  return "None";
}

NotificationDialogEvents::NotificationDialogEvents() {
  OnMessage("onClose", [this] { onClose(); });
  OnMessage("SetNotificationType", [this](float t) {
    // Messages carry a float, which is cut to a whole number: 2.9 becomes 2, and 7 is out of range
    // and becomes None.
    const int v = static_cast<int>(t);
    type = v >= 0 && v <= 3 ? static_cast<Notification>(v) : Notification::None;
  });
}

void NotificationDialogEvents::ClosePopup() {
  if (Dialog* d = GetComponent<Dialog>()) d->Close();
}

void NotificationDialogEvents::OnYesButtonPressed() {
  // Stored first, so the answer is kept even when there is no notification manager.
  SetStatus(YES);
  NotificationManager* notifications = NotificationManager::Instance();
  if (notifications) {
    notifications->RegisterForNotifications();
    notifications->SetAuthorized(true);
  }
  ClosePopup();
  if (PushNotificationManager* reminders = PushNotificationManager::Instance()) reminders->SetAllReminders();
  servicesPorts().analytics->TrackEvent("NotificationsEnabled", {{"Screen", TypeName(type)}});
}

void NotificationDialogEvents::OnNoButtonPressed() {
  // The tick's visibility is itself the state of the checkbox. Without the tick the saved status
  // is left unchanged, and the event has a different name.
  const bool dontAsk = check && check->activeSelf();
  if (dontAsk) SetStatus(DONT_ASK);
  servicesPorts().analytics->TrackEvent(dontAsk ? "NotificationsDisabledDontAsk" : "NotificationsDisable",
                                        {{"Screen", TypeName(type)}});
  ClosePopup();
}

void NotificationDialogEvents::OnCheckBoxToggled() {
  if (check) check->SetActive(!check->activeSelf());
}

// Only the daily login and zombie cycle dialogs lead on to the check for a sales offer; the others
// just close.
void NotificationDialogEvents::onClose() {
  if (type == Notification::DailyLogin || type == Notification::ZombieCycle)
    EventManager::TriggerEvent("CheckForSalesOffer");
}

}  // namespace shamble

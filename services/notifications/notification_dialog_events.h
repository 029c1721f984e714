// The answers of the notification-permission question ("NotificationDialog"): Yes allows the
// reminders (and remote push), No asks again later unless the "don't ask again" tick is shown. The
// popup manager tells it which feature asked ("SetNotificationType").
#pragma once
#include "engine/core/object.h"
#include "engine/ui/ui_message.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

class NotificationDialogEvents : public engine::Component, public engine::MessageReceiver {
 public:
  // The tick that, when shown, means the question is not asked again.
  engine::Ref<engine::GameObject> check;
  Notification type = Notification::None;

  NotificationDialogEvents();
  void OnYesButtonPressed();
  void OnNoButtonPressed();
  void OnCheckBoxToggled();
  // The popup stack's close: the popup chain goes on after the daily login's and the cycle's.
  void onClose();

  static const char* TypeName(Notification type);

 private:
  void ClosePopup();
};

}  // namespace shamble

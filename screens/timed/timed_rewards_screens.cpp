/*
 * Opens the popups that the timed rewards ask for and reports whether one is open. Most requests
 * go straight to PopupManager and give false when there is none; the cycle dialog is instead built
 * here from its template, placed and then shown.
 */
#include "screens/timed/timed_rewards_screens.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

bool GameTimedRewardsScreens::HasActivePopup() {
  PopupManager* popups = PopupManager::Instance();
  return popups && popups->HasOpenPopup();
}

bool GameTimedRewardsScreens::ShowNotificationDialog(const std::string& title, const std::string& text,
                                                     int kind) {
  PopupManager* popups = PopupManager::Instance();
  // The cast checks nothing, so kind must already be a value of Notification.
  return popups && popups->ShowNotificationDialog(title, text, static_cast<Notification>(kind)) != nullptr;
}

bool GameTimedRewardsScreens::ShowZombieCycleDialog() {
  engine::GameObject* parent = PopupManager::PopupParent(false);
  if (!parent || !engine::Templates::Exists("ZombieCycleDialog")) {
    engine::Log::Warning("[ZombieCycle_Manager] no \"ZombieCycleDialog\" or popup container to show it in");
    return false;
  }
  engine::GameObject* popup = engine::Templates::Instantiate("ZombieCycleDialog", parent);
  auto* dialog = popup ? popup->GetComponent<Dialog>() : nullptr;
  if (!dialog) {
    // An instance without a Dialog could not be shown or closed as one, so it is removed again
    // instead of staying in the container.
    if (popup) engine::Object::Destroy(popup);
    return false;
  }
  popup->transform().setLocalRotation(engine::Quaternion::identity());
  popup->transform().setLocalScale(engine::Vector3::one());
  // Placed before Show. With a RectTransform x and y come from the anchored position, so only z is
  // set as a local coordinate.
  if (auto* rect = popup->GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = engine::Vector2{0, 0};
    rect->setLocalZ(-200.0f);
  } else {
    popup->transform().setLocalPosition({0, 0, -200.0f});
  }
  dialog->Show();
  return true;
}

bool GameTimedRewardsScreens::ShowDailyLoginDialog() {
  PopupManager* popups = PopupManager::Instance();
  return popups && popups->ShowUIDialog("DailyLogin", false) != nullptr;
}

}  // namespace shamble

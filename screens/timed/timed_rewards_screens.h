// The screens' answers to the zombie of the cycle, the daily login and the coin miner: whether a
// popup is open, the permission question, and their two dialogs.
#pragma once
#include "progression/default_ports.h"

namespace shamble {

class GameTimedRewardsScreens : public DefaultTimedRewardsScreensPort {
 public:
  bool HasActivePopup() override;
  bool ShowNotificationDialog(const std::string& title, const std::string& text, int kind) override;
  // "ZombieCycleDialog" under "UICanvas/NotchPosition/PopUpContainer" at (0, 0, -200).
  bool ShowZombieCycleDialog() override;
  bool ShowDailyLoginDialog() override;
};

}  // namespace shamble

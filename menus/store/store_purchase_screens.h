// The purchasing client's screen calls answered by the game: its message boxes and popups through
// the popup stack, which screen shows, and whether the open popup is the store (the loading
// indicator is added by the wiring).
#pragma once
#include "services/ports.h"

namespace shamble {

class StorePurchaseScreens : public DefaultPurchaseScreensPort {
 public:
  void ShowOkDialog(const OkDialogText& dialog) override;
  void CloseAllPopups() override;
  bool IsStoreScreenActivePopup() override;
  bool IsOnMainScreen() override;
};

}  // namespace shamble

/*
 * Passes the purchasing client's screen requests on to the popup stack and the screen manager;
 * while no popup manager exists, dialog and close requests do nothing.
 */
#include "menus/store/store_purchase_screens.h"

#include "menus/store/store_screen.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

void StorePurchaseScreens::ShowOkDialog(const OkDialogText& dialog) {
  if (PopupManager* popups = PopupManager::Instance())
    popups->ShowOKOnlyDialog(dialog.title, dialog.text, dialog.button, nullptr, dialog.aboveHeader);
}

void StorePurchaseScreens::CloseAllPopups() {
  if (PopupManager* popups = PopupManager::Instance()) popups->CloseAllPopups();
}

bool StorePurchaseScreens::IsStoreScreenActivePopup() {
  // True only while the store is the topmost popup, not when another dialog covers it.
  return StoreScreen::OpenStore() != nullptr;
}

bool StorePurchaseScreens::IsOnMainScreen() {
  return UIScreenManager::IsOnMainScreen();
}

}  // namespace shamble

// The popup stack and the popup factory: popups are made from their templates under the interface
// canvas's "NotchPosition" (above the header) or "NotchPosition/PopUpContainer", shown at once on
// top of whatever is open, and kept on a stack until they close. `ActivePopup` is none exactly when
// no popup is open; features look at it before opening one of their own.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "foundation/core/singleton.h"
#include "screens/popups/dialog.h"

namespace shamble {

// Which feature asks the notification-permission question.
enum class Notification : int { None = 0, DailyLogin = 1, ZombieCycle = 2, Miner = 3 };

class PopupManager : public Singleton<PopupManager> {
 public:
  using Callback = std::function<void()>;

  // The popup opened last and not yet closed; nullptr when none is open.
  Dialog* ActivePopup() const;
  // Whether a popup is open to the player: one whose clean-up has begun is left out, though it stays
  // on the stack (and `ActivePopup`) for its own close handlers. A feature those handlers start (the
  // popup chain's next step) may open its popup.
  bool HasOpenPopup() const;
  // Open popups, bottom first (tests and diagnostics).
  std::vector<Dialog*> OpenPopups() const;

  // From Dialog::Show: pushes the popup, then calls its "onOpen" handlers.
  void HandlePopupWillOpen(Dialog* popup);
  // From the popup's clean-up: its "onClose" handlers, then it leaves the stack wherever it is in it
  // (a popup that is not on the stack changes nothing).
  void HandlePopupWillClose(Dialog* popup);
  // Closes every open popup, top first.
  void CloseAllPopups();

  // A message box with one button (an empty title shows "INFO", an empty button text "OKAY").
  Dialog* ShowOKOnlyDialog(const std::string& title, const std::string& description,
                           const std::string& buttonText = "", Callback okayCallback = nullptr,
                           bool aboveHeader = false);
  // A question: button1 is the No button, button2 the Yes button; each callback defaults to closing
  // the popup; hideClose hides its close button.
  Dialog* ShowTwoButtonDialog(const std::string& title, const std::string& description,
                              const std::string& button1Text = "", const std::string& button2Text = "",
                              Callback yesCallback = nullptr, Callback noCallback = nullptr,
                              bool hideClose = false);
  // The notification-permission question; nothing while "NotificationsStatus" is 0 or 2.
  Dialog* ShowNotificationDialog(const std::string& title, const std::string& description, Notification type);
  // A feature popup by name ("Settings", "Store", "Miner", "Credits", "MoreGames", "DailyLogin",
  // "StarterPack"); none (logged) outside scene "Game", for another name or a template not built yet.
  engine::GameObject* ShowUIDialog(const std::string& name, bool aboveHeader);
  void ShowStoreDialog() { ShowUIDialog("Store", false); }
  // The store opened at its coin packs: the store takes the message "SetScrollToCoins".
  void ShowStoreDialogCoins();
  void ShowSettingsDialog() { ShowUIDialog("Settings", true); }
  void ShowMinerDialog() { ShowUIDialog("Miner", false); }
  void ShowMoreGamesDialog() { ShowUIDialog("MoreGames", true); }
  // The starter-pack popup: unless packNumber is -1 it takes "SetStarterPackIndex" with it, then
  // "OnInitialize" fills it.
  void ShowStarterPackDialog(int packNumber);
  // The rate dialog, made at the end of this frame (its first or its second phase).
  void ShowRateAppCheckPrompt();
  void ShowRateAppToStoreDialog();
  // The giveaway popup, placed as its template has it.
  Dialog* ShowGiveaway();

  // Where popups go: "NotchPosition" of the canvas tagged "UICanvas", and its "PopUpContainer"
  // (nullptr without them).
  static engine::GameObject* PopupParent(bool aboveHeader);

 protected:
  void OnDestroy() override;

 private:
  // Makes, places and shows a popup of a template; nullptr (logged) when it cannot.
  Dialog* Create(const std::string& templateName, bool aboveHeader, float z, bool place = true);
  engine::Sequence RateDialogAtEndOfFrame(int phase);
  std::vector<engine::Ref<Dialog>> _OpenPopups;
};

}  // namespace shamble

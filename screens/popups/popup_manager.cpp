/*
 * Builds popups from templates and keeps the list of those on show. The Show methods have Create
 * place an instance under the UI canvas, fill in what the popup needs and call Dialog::Show, which
 * calls back HandlePopupWillOpen to add it to _OpenPopups. When the Dialog cleans up, it calls
 * HandlePopupWillClose, which takes it off again. The list holds references that turn empty when a
 * popup is destroyed, so its readers skip empty entries. If Create fails it logs the missing piece
 * and returns null, and the caller gives up.
 */
#include "screens/popups/popup_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_message.h"
#include "foundation/localization/language_data.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/save/save_manager.h"
#include "screens/popups/rate_app_dialog_events.h"
#include "screens/widgets/button_event.h"

namespace shamble {

namespace {

// Local z for the popups that Create places: kMessageZ for the message and question boxes,
// kFeatureZ for the named popups and the rating dialog.
constexpr float kMessageZ = -600.0f;
constexpr float kFeatureZ = -350.0f;

void SetText(engine::GameObject* root, const char* path, const std::string& text) {
  engine::GameObject* obj = engine::UiLookup::Find(root, path);
  auto* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr;
  // A template without this label costs only a warning; the popup still opens with its other
  // texts.
  if (!label) {
    engine::Log::Warning(std::string("[PopupManager] no label at \"") + path + "\" of " + root->name());
    return;
  }
  label->setText(text);
}

// A button's caption by key: its label shows the key's text when it starts (a key the table lacks
// shows as it is, so a finished text serves too).
void SetButtonKey(engine::GameObject* button, const std::string& key) {
  engine::GameObject* obj = engine::UiLookup::Find(button, "ButtonImage/ButtonText");
  if (!obj) return;
  // The key goes to the localizer when there is one, because text written straight into the label
  // would be replaced when the localizer starts.
  if (auto* localizer = obj->GetComponent<TextLocalizer>())
    localizer->TextKey = key;
  else if (auto* label = obj->GetComponent<engine::TextLabel>())
    label->setText(TextLocalizer::GetLocalizedString(key));
}

ButtonEvent* ButtonAt(engine::GameObject* root, const char* path) {
  engine::GameObject* obj = engine::UiLookup::Find(root, path);
  auto* button = obj ? obj->GetComponent<ButtonEvent>() : nullptr;
  if (!button)
    engine::Log::Warning(std::string("[PopupManager] no button at \"") + path + "\" of " + root->name());
  return button;
}

// A title that is given counts as finished text and is not looked up, unlike in
// ShowNotificationDialog, where it is a key.
std::string TitleOrDefault(const std::string& title) {
  return title.empty() ? LanguageData::GetLocalizedString("INFO") : title;
}

}  // namespace

// Searches from the back, so the popup opened last wins. One that is still shrinking counts as
// well.
Dialog* PopupManager::ActivePopup() const {
  for (auto it = _OpenPopups.rbegin(); it != _OpenPopups.rend(); ++it)
    if (Dialog* d = it->get()) return d;
  return nullptr;
}

// Skips a Closed popup although it may still be listed: Dialog::Cleanup sets that phase before
// HandlePopupWillClose runs, so an "onClose" handler that asks here does not count the popup that
// is leaving.
bool PopupManager::HasOpenPopup() const {
  for (const auto& p : _OpenPopups)
    if (Dialog* d = p.get(); d && d->phase() != Dialog::Phase::Closed) return true;
  return false;
}

// Oldest first. The pointers are plain ones, so use them at once and do not keep them past a point
// where a popup can be destroyed.
std::vector<Dialog*> PopupManager::OpenPopups() const {
  std::vector<Dialog*> out;
  for (const auto& p : _OpenPopups)
    if (Dialog* d = p.get()) out.push_back(d);
  return out;
}

void PopupManager::HandlePopupWillOpen(Dialog* popup) {
  if (!popup) return;
  // Popups destroyed some other way (their scene unloaded) leave no stale entries.
  std::erase_if(_OpenPopups, [](const engine::Ref<Dialog>& d) { return !d; });
  // Added before "onOpen" is sent, so the handlers already find this popup as the active one.
  _OpenPopups.emplace_back(popup);
  engine::UiMessages::Send(popup->gameObject(), "onOpen");
}

void PopupManager::HandlePopupWillClose(Dialog* popup) {
  if (!popup) return;
  auto it = std::find_if(_OpenPopups.begin(), _OpenPopups.end(),
                         [popup](const engine::Ref<Dialog>& d) { return d.get() == popup; });
  // A popup that was never shown is not in the list, and closing it sends no "onClose".
  if (it == _OpenPopups.end()) return;
  engine::UiMessages::Send(popup->gameObject(), "onClose");
  // The handlers may have opened or closed popups: find it again.
  it = std::find_if(_OpenPopups.begin(), _OpenPopups.end(),
                    [popup](const engine::Ref<Dialog>& d) { return d.get() == popup; });
  if (it != _OpenPopups.end()) _OpenPopups.erase(it);
}

void PopupManager::CloseAllPopups() {
  // Works on a copy because a Dialog without animation cleans up inside Close and erases itself
  // from _OpenPopups, which would upset a loop over the list itself. The newest closes first.
  const std::vector<engine::Ref<Dialog>> copy = _OpenPopups;
  for (auto it = copy.rbegin(); it != copy.rend(); ++it)
    if (Dialog* d = it->get()) d->Close();
}

engine::GameObject* PopupManager::PopupParent(bool aboveHeader) {
  engine::GameObject* canvas = engine::UiLookup::FindWithTag("UICanvas");
  engine::GameObject* notch = canvas ? canvas->FindChild("NotchPosition") : nullptr;
  // Above the header a popup hangs directly on the notch object, otherwise in its
  // "PopUpContainer". The result is null if the wanted object is missing.
  if (!notch || aboveHeader) return notch;
  return notch->FindChild("PopUpContainer");
}

// The Dialog comes back still in its Created phase, so the caller can set texts and buttons and
// must then call Show. With `place` false the template's own position, rotation and scale stay,
// and z is not used.
Dialog* PopupManager::Create(const std::string& templateName, bool aboveHeader, float z, bool place) {
  engine::GameObject* parent = PopupParent(aboveHeader);
  if (!parent) {
    engine::Log::Error("[PopupManager] no \"UICanvas/NotchPosition" +
                       std::string(aboveHeader ? "" : "/PopUpContainer") + "\" for the popup \"" +
                       templateName + "\"");
    return nullptr;
  }
  if (!engine::Templates::Exists(templateName)) {
    engine::Log::Warning("[PopupManager] no popup template \"" + templateName + "\" yet");
    return nullptr;
  }
  engine::GameObject* popup = engine::Templates::Instantiate(templateName, parent);
  if (!popup) return nullptr;
  auto* dialog = popup->GetComponent<Dialog>();
  if (!dialog) {
    engine::Log::Error("[PopupManager] the template \"" + templateName + "\" has no Dialog");
    // Without a Dialog nothing could close the instance, so it is removed again and not left on
    // the canvas.
    engine::Object::Destroy(popup);
    return nullptr;
  }
  if (place) {
    popup->transform().setLocalRotation(engine::Quaternion::identity());
    popup->transform().setLocalScale(engine::Vector3::one());
    if (auto* rect = popup->GetComponent<engine::RectTransform>()) {
      rect->anchoredPosition = engine::Vector2{0, 0};
      rect->setLocalZ(z);
    } else {
      popup->transform().setLocalPosition({0, 0, z});
    }
  }
  return dialog;
}

// An empty title becomes the localized "INFO", an empty description leaves the template's text in
// place, and an empty button text falls back to the key "OKAY".
Dialog* PopupManager::ShowOKOnlyDialog(const std::string& title, const std::string& description,
                                       const std::string& buttonText, Callback okayCallback,
                                       bool aboveHeader) {
  Dialog* d = Create("OkayOnlyDialog_Prefab", aboveHeader, kMessageZ);
  if (!d) return nullptr;
  engine::GameObject* root = d->gameObject();
  SetText(root, "Dialog_Box/Title", TitleOrDefault(title));
  if (!description.empty()) SetText(root, "Dialog_Box/Backing/DescriptionText", description);
  if (ButtonEvent* ok = ButtonAt(root, "Dialog_Box/Okay_Button")) {
    SetButtonKey(ok->gameObject(), buttonText.empty() ? "OKAY" : buttonText);
    if (okayCallback) ok->onPress.Add(std::move(okayCallback), ok);
  }
  d->Show();
  return d;
}

// button1Text belongs to the No button and button2Text to the Yes button, while the callbacks come
// in the order yes, no. Take care not to swap them in a call.
Dialog* PopupManager::ShowTwoButtonDialog(const std::string& title, const std::string& description,
                                          const std::string& button1Text, const std::string& button2Text,
                                          Callback yesCallback, Callback noCallback, bool hideClose) {
  Dialog* d = Create("TwoButtonDialog", true, kMessageZ);
  if (!d) return nullptr;
  engine::GameObject* root = d->gameObject();
  SetText(root, "Dialog_Box/Title", TitleOrDefault(title));
  if (!description.empty()) SetText(root, "Dialog_Box/Backing/DescriptionText", description);
  // The button handlers hold a reference and not the plain pointer, so a press after the popup is
  // gone does nothing.
  const engine::Ref<Dialog> self(d);
  auto closeIt = [self] {
    if (Dialog* popup = self.get()) popup->Close();
  };
  if (ButtonEvent* no = ButtonAt(root, "Dialog_Box/No_Button")) {
    SetButtonKey(no->gameObject(), button1Text.empty() ? "NO_LABEL" : button1Text);
    // Closing is only the default: a callback passed in takes its place, so it has to close the
    // popup itself if that is wanted. The same holds for the Yes button.
    no->onPress.Add(noCallback ? std::move(noCallback) : Callback(closeIt), no);
  }
  if (ButtonEvent* yes = ButtonAt(root, "Dialog_Box/Yes_Button")) {
    SetButtonKey(yes->gameObject(), button2Text.empty() ? "YES_LABEL" : button2Text);
    yes->onPress.Add(yesCallback ? std::move(yesCallback) : Callback(closeIt), yes);
  }
  d->Show();
  // Comes after Show, so it has the last word over the "onOpen" handlers that Show runs.
  if (hideClose)
    if (engine::GameObject* close = engine::UiLookup::Find(root, "Dialog_Box/Close_Button"))
      close->SetActive(false);
  return d;
}

Dialog* PopupManager::ShowNotificationDialog(const std::string& title, const std::string& description,
                                             Notification type) {
  SaveManager* save = SaveManager::Instance();
  const int status = save ? save->GetIntSaveData("NotificationsStatus", 1) : 1;
  // With no save, or no value stored, the status counts as 1 and the question is shown. A null
  // result can therefore mean that it was held back, not that the popup failed.
  if (status == 0 || status == 2) return nullptr;
  Dialog* d = Create("NotificationDialog", false, kMessageZ);
  if (!d) return nullptr;
  engine::GameObject* root = d->gameObject();
  SetText(root, "Dialog_Box/Title",
          LanguageData::GetLocalizedString(title.empty() ? "NOTIFICATIONS_TITLE" : title));
  if (!description.empty())
    SetText(root, "Dialog_Box/Backing/DescriptionText", LanguageData::GetLocalizedString(description));
  // The question's answers (on the template) read which feature asked.
  engine::UiMessages::Send(root, "SetNotificationType", static_cast<float>(static_cast<int>(type)));
  // Shown last, so the texts and the type are in place when the "onOpen" handlers run.
  d->Show();
  return d;
}

engine::GameObject* PopupManager::ShowUIDialog(const std::string& name, bool aboveHeader) {
  // Maps the name callers use to the template's name, and the two can differ: "MoreGames" creates
  // "More_Games_Popup". The match is exact, and a new popup needs an entry here to be reachable by
  // name.
  static const std::pair<const char*, const char*> kTemplates[] = {{"Settings", "Settings"},
                                                                   {"Store", "Store"},
                                                                   {"Miner", "Miner"},
                                                                   {"Credits", "Credits"},
                                                                   {"MoreGames", "More_Games_Popup"},
                                                                   {"DailyLogin", "DailyLoginDialog"},
                                                                   {"StarterPack", "StarterPackPopUp"}};
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active || active->name() != "Game") {
    engine::Log::Warning("[PopupManager] \"" + name + "\" is shown only in the game scene");
    return nullptr;
  }
  const char* templateName = nullptr;
  for (const auto& [n, t] : kTemplates)
    if (name == n) templateName = t;
  if (!templateName) {
    engine::Log::Warning("[PopupManager] no popup named \"" + name + "\"");
    return nullptr;
  }
  Dialog* d = Create(templateName, aboveHeader, kFeatureZ);
  if (!d) return nullptr;
  d->Show();
  // Returns the object and not the Dialog, so that callers such as ShowStoreDialogCoins can send
  // it messages.
  return d->gameObject();
}

void PopupManager::ShowStoreDialogCoins() {
  if (engine::GameObject* store = ShowUIDialog("Store", false))
    engine::UiMessages::Send(store, "SetScrollToCoins");
}

void PopupManager::ShowStarterPackDialog(int packNumber) {
  engine::GameObject* popup = ShowUIDialog("StarterPack", false);
  if (!popup) return;
  // -1 means no particular pack, and no index is sent. Otherwise the index goes out before
  // "OnInitialize", so it is known when the popup sets itself up.
  if (packNumber != -1)
    engine::UiMessages::Send(popup, "SetStarterPackIndex", static_cast<float>(packNumber));
  engine::UiMessages::Send(popup, "OnInitialize");
}

void PopupManager::ShowRateAppCheckPrompt() {
  StartSequence(RateDialogAtEndOfFrame(1));
}

void PopupManager::ShowRateAppToStoreDialog() {
  StartSequence(RateDialogAtEndOfFrame(2));
}

engine::Sequence PopupManager::RateDialogAtEndOfFrame(int phase) {
  // The popup does not exist yet when the public method returns, which is why the two rate methods
  // have no result to give.
  co_await engine::EndOfFrame();
  Dialog* d = Create("RatingsDialog", false, kFeatureZ);
  if (!d) co_return;
  if (auto* rate = d->GetComponent<RateAppDialogEvents>()) {
    // 1 selects the first pair of texts and Phase1; any other value, such as the 2 from
    // ShowRateAppToStoreDialog, selects the second pair and Phase2.
    const bool first = phase == 1;
    rate->SetTitleString(LanguageData::GetLocalizedString(first ? "RATINGS_TITLE_1" : "RATINGS_TITLE_2"));
    rate->SetMessageString(
        LanguageData::GetLocalizedString(first ? "RATINGS_MESSAGE_1" : "RATINGS_MESSAGE_2"));
    rate->type = first ? RateAppDialogEvents::TwoButtonDialogTypes::Phase1
                       : RateAppDialogEvents::TwoButtonDialogTypes::Phase2;
    // Takes no arguments, so the title, the message and the type have to be set before it.
    rate->SetData();
  } else {
    engine::Log::Error("[PopupManager] the rate dialog has no RateAppDialogEvents");
  }
  d->Show();
}

Dialog* PopupManager::ShowGiveaway() {
  // Passes `place` as false: this template keeps the transform it was made with, and the 0 for z
  // has no effect.
  Dialog* d = Create("Special Giveaway", false, 0.0f, false);
  if (d) d->Show();
  return d;
}

void PopupManager::OnDestroy() {
  Singleton<PopupManager>::OnDestroy();
  // Only forgets the references; the popups themselves are not closed here.
  _OpenPopups.clear();
}

}  // namespace shamble

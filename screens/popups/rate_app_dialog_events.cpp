/*
 * Runs the dialog as a two-step exchange driven by `type` and `status`: SetData labels the buttons
 * for the current phase and attaches the handlers, and a press puts its answer in `status`, saves
 * it and reports it. A first-phase yes keeps the dialog open and schedules SwitchToPhase2, while
 * the other answers close it. The "onClose" message then detaches the handlers and reads `status`,
 * so an answer has to be set before the close.
 */
#include "screens/popups/rate_app_dialog_events.h"

#include "foundation/localization/language_data.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/dialog.h"

namespace shamble {

namespace {

// The label's text as shown: its characters with the markup taken out.
std::string Displayed(engine::TextLabel* label) {
  if (!label) return "";
  label->ShapeIfNeeded();
  std::string out;
  for (int i = 0; i < label->characterCount(); ++i) {
    const char32_t c = label->characterInfo(i).character;
    // Each code point is encoded as UTF-8, in one to four bytes by its size: U+00E9 takes the
    // two-byte branch and gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

RateAppDialogEvents::RateAppDialogEvents() {
  OnMessage("onClose", [this] { onClose(); });
}

void RateAppDialogEvents::SetTitleString(const std::string& text) {
  if (title_text) title_text->setText(text);
}
void RateAppDialogEvents::SetMessageString(const std::string& text) {
  if (message_text) message_text->setText(text);
}
std::string RateAppDialogEvents::TitleString() const {
  return Displayed(title_text.get());
}
std::string RateAppDialogEvents::MessageString() const {
  return Displayed(message_text.get());
}

void RateAppDialogEvents::SetData() {
  std::string one, two;
  if (type == TwoButtonDialogTypes::Phase1) {
    one = LanguageData::GetLocalizedString("YES_LABEL");
    two = LanguageData::GetLocalizedString("NO_LABEL");
  } else if (type == TwoButtonDialogTypes::Phase2) {
    one = LanguageData::GetLocalizedString("RATE_NOW");
    two = LanguageData::GetLocalizedString("REMIND_LATER");
  }
  if (button_1_text) button_1_text->setText(one);
  if (button_2_text) button_2_text->setText(two);
  // Dropping the earlier handlers first keeps one per button when SetData runs again for the
  // second phase.
  RemoveHandlers();
  if (button_1) one_ = button_1->onPress.Add([this] { onButtonOnePressed(); }, this);
  if (button_2) two_ = button_2->onPress.Add([this] { onButtonTwoPressed(); }, this);
}

// An id of 0 means no handler is attached, so a repeated call does nothing.
void RateAppDialogEvents::RemoveHandlers() {
  if (button_1 && one_) button_1->onPress.Remove(one_);
  if (button_2 && two_) button_2->onPress.Remove(two_);
  one_ = two_ = 0;
}

void RateAppDialogEvents::Record(const char* event) {
  engine::GameObject* screen = UIScreenManager::ActiveScreen();
  foundationPorts().services->TrackEvent(event, "Screen", screen ? screen->name() : "");
}

void RateAppDialogEvents::Save() {
  if (SaveManager* save = SaveManager::Instance()) {
    // The enum's number is what gets stored, RemindLater as 3, so renumbering the enum would
    // change the meaning of existing saves.
    save->SetSaveData("RateAppStatus", static_cast<int>(status));
    save->SaveData();
  }
}

void RateAppDialogEvents::CloseDialog() {
  if (Dialog* d = GetComponent<Dialog>()) d->Close();
}

void RateAppDialogEvents::onButtonOnePressed() {
  if (type == TwoButtonDialogTypes::Phase1) {
    status = RateAppStatus::Enjoying;
    Save();
    StartSequence(SwitchToPhase2());
    Record("EnjoyingGame");
  } else if (type == TwoButtonDialogTypes::Phase2) {
    // Set before CloseDialog, because onClose opens the store page only when it finds Accept here.
    status = RateAppStatus::Accept;
    Save();
    CloseDialog();
    Record("RatingGame");
  }
}

engine::Sequence RateAppDialogEvents::SwitchToPhase2() {
  // The sequence starts inside button one's press event; the wait lets that event finish before
  // its handler is removed and replaced.
  co_await engine::EndOfFrame();
  RemoveHandlers();
  SetTitleString(LanguageData::GetLocalizedString("RATINGS_TITLE_2"));
  SetMessageString(LanguageData::GetLocalizedString("RATINGS_MESSAGE_2"));
  // SetData picks the labels by `type`, so the phase changes first.
  type = TwoButtonDialogTypes::Phase2;
  SetData();
}

void RateAppDialogEvents::onButtonTwoPressed() {
  if (type == TwoButtonDialogTypes::Phase1) {
    status = RateAppStatus::NotEnjoying;
    Record("NotEnjoyingGame");
  } else if (type == TwoButtonDialogTypes::Phase2) {
    status = RateAppStatus::RemindLater;
    Record("RemindingToRateGame");
  }
  Save();
  CloseDialog();
}

void RateAppDialogEvents::onClose() {
  RemoveHandlers();
  // A dialog closed without an answer still has the initial Enjoying and opens nothing.
  if (status == RateAppStatus::Accept) UIScreenManager::ShowRateGame();
}

}  // namespace shamble

// The rate-the-app dialog ("RatingsDialog"): first "do you enjoy the game?", then, after yes, "rate
// it now or later?". Each answer is saved under "RateAppStatus" (the rate prompt rule reads it) and
// sent to the analytics; rating now opens the game's store page once the dialog is gone.
#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_message.h"
#include "screens/widgets/button_event.h"

namespace shamble {

class RateAppDialogEvents : public engine::Component, public engine::MessageReceiver {
 public:
  enum class TwoButtonDialogTypes { Phase1 = 0, Phase2 = 1 };
  enum class RateAppStatus { Enjoying = 0, NotEnjoying = 1, Accept = 2, RemindLater = 3, Decline = 4 };

  engine::Ref<engine::TextLabel> title_text;
  engine::Ref<engine::TextLabel> message_text;
  engine::Ref<engine::TextLabel> button_1_text;
  engine::Ref<engine::TextLabel> button_2_text;
  engine::Ref<ButtonEvent> button_1;
  engine::Ref<ButtonEvent> button_2;
  TwoButtonDialogTypes type = TwoButtonDialogTypes::Phase1;
  RateAppStatus status = RateAppStatus::Enjoying;

  RateAppDialogEvents();
  void SetTitleString(const std::string& text);
  void SetMessageString(const std::string& text);
  std::string TitleString() const;
  std::string MessageString() const;
  TwoButtonDialogTypes Type() const { return type; }

  // The button labels of the phase, and one handler on each button.
  void SetData();
  void onButtonOnePressed();
  void onButtonTwoPressed();
  // The popup stack removed the dialog: the handlers go; the store page opens after "rate now".
  void onClose();

 private:
  void RemoveHandlers();
  void Record(const char* event);
  void Save();
  void CloseDialog();
  engine::Sequence SwitchToPhase2();
  engine::Event<>::Id one_ = 0, two_ = 0;
};

}  // namespace shamble

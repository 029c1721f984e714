// A number on screen that rolls smoothly to each new target (the header's coin total, the HUD's
// score): an ease-out over `time` seconds of real time, changing the label at most once per 0.01 s,
// with an optional one-shot action once the shown number passes a threshold.
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace shamble {

class ValueRoller : public engine::Component {
 public:
  using Manipulator = std::function<int(int)>;
  // A one-shot threshold: `action` runs once the shown number is above `value`.
  struct TriggerEvent {
    int value = 0;
    std::function<void()> action;
  };

  // --- authored ---
  // Nothing is shown (and no threshold fires) without a label.
  engine::Ref<engine::TextLabel> label;
  // When set, the label shows this key's text with the number as "[1]".
  std::string textKey;
  // "N0" (digit groups, no decimals) or empty (plain digits).
  std::string displayCode;
  // Put before the number when there is no text key.
  std::string prefix;
  // Seconds of a roll.
  float time = 0.7f;
  // Kept as authored; the display changes at most once per 0.01 s whatever it says.
  float step = 0.01f;

  // The target; setting it starts a roll (or jumps, for a change of 1 or less).
  int Value() const { return value; }
  void setValue(int v);
  // The number shown before the manipulator; setting it jumps (during a roll: shifts the roll).
  int DisplayValue() const { return displayValue; }
  void setDisplayValue(int v);
  // Ends any roll and shows `v` at once.
  void JumpTo(int v) {
    timer_ = 0.0f;
    setDisplayValue(v);
  }
  const Manipulator& ValueManipulator() const { return manipulator; }
  // Refreshes the label.
  void setValueManipulator(Manipulator m);
  // Arms (replacing any armed one) the action for when the shown number exceeds `value`; `owner`
  // names who armed it, for ClearTriggerEvent.
  void SetTriggerEvent(int value, std::function<void()> action, const void* owner = nullptr);
  // Disarms the threshold if `owner` armed it (an owner going before its roller).
  void ClearTriggerEvent(const void* owner);
  bool HasTriggerEvent() const { return armed_; }
  // Seconds left of the roll under way (0 when idle).
  float timer() const { return timer_; }

  // Each frame, on real time: the roll under way, if any (idle rollers do nothing).
  void Update() override;

 private:
  void RefreshLabel();
  void Compose(int shown);

  float timer_ = 0.0f;
  int previousValue = 0;
  int value = 0;
  int displayValue = 0;
  Manipulator manipulator;
  bool armed_ = false;
  TriggerEvent triggerEvent;
  const void* triggerOwner_ = nullptr;
  // What the label was last given, so an unchanged number is not formatted again.
  bool shownValid_ = false;
  int shown_ = 0;
  std::string localizedFor_;  // the key `localized_` was looked up for
  std::string localized_;
  std::string text_;  // the label's text is put together here
};

}  // namespace shamble

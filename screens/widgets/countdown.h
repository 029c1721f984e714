// A seconds timer with a label (the HUD's power-up badges, the brain button, the wave indicator): it
// runs on game time, so it freezes while the game is paused, and shows the whole seconds left.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace shamble {

class Countdown : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::TextLabel> timerLabel;
  // The label shows this key's text with the whole seconds left as "[1]" (the bare number without
  // a key).
  std::string timerTextKey;
  // Hide the label while no time is left.
  bool disableWhenInactive = false;

  // Starts the timer at `seconds` and tells the object's other components ("CountdownSetTimer").
  void SetTimer(float seconds);
  // The timer as if `elapsed` seconds of it had already run.
  void SetCurrentTime(float elapsed);
  float Timer() const { return timer_; }
  // The length last set.
  float time() const { return time_; }
  bool Paused() const { return paused_; }
  void setPaused(bool p) { paused_ = p; }
  // Timer / time, or 0 when no length was set.
  float Normalized() const { return time_ == 0.0f ? 0.0f : timer_ / time_; }

  // Each frame, on game time: counts down while not paused; the label follows whole seconds.
  void Update() override;

 private:
  void RefreshLabel();

  float time_ = 0.0f;
  float timer_ = 0.0f;
  bool paused_ = false;
  int shownSeconds_ = -1;
  std::string localizedFor_, localized_, text_;
};

}  // namespace shamble

// A sound timed to end with a countdown: it starts when `soundTime` seconds remain, once per
// countdown; a countdown shorter than that starts it at once, part-way in.
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/audio.h"
#include "engine/ui/ui_message.h"

namespace shamble {

class Countdown;

class PlaySoundOnCountdown : public engine::Component, public engine::MessageReceiver {
 public:
  // --- authored ---
  engine::Ref<Countdown> countdown;
  float soundTime = 0.0f;
  engine::Ref<engine::AudioSource> source;

  PlaySoundOnCountdown();
  // The countdown was set to `seconds` ("CountdownSetTimer").
  void CountdownSetTimer(float seconds);
  void Update() override;

 private:
  void PlayFrom(float position);
  bool playedFlag_ = true;
};

}  // namespace shamble

/*
 * Starts the sound in two ways: a message covers a countdown set at or under the lead time, and
 * the per-frame check covers one that runs down to it; a shared flag stops the check from starting
 * it again.
 */
#include "screens/widgets/play_sound_on_countdown.h"

#include <cmath>

#include "screens/widgets/countdown.h"

namespace shamble {

PlaySoundOnCountdown::PlaySoundOnCountdown() {
  OnMessage("CountdownSetTimer", [this](float seconds) { CountdownSetTimer(seconds); });
}

void PlaySoundOnCountdown::PlayFrom(float position) {
  playedFlag_ = true;
  engine::AudioSource* s = source.get();
  if (!s) return;
  s->Stop();
  s->setTime(position);
  s->Play();
}

void PlaySoundOnCountdown::CountdownSetTimer(float seconds) {
  // With soundTime 5, a countdown set to 3 gives -2, so the sound starts 2 seconds in.
  const float lead = seconds - soundTime;
  if (lead <= 0.0f) PlayFrom(std::fabs(lead));
}

void PlaySoundOnCountdown::Update() {
  Countdown* c = countdown.get();
  if (!c) return;
  if (c->Timer() <= soundTime) {
    if (!playedFlag_) PlayFrom(0.0f);
  } else {
    playedFlag_ = false;
  }
}

}  // namespace shamble

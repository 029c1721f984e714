/*
 * Two timers take turns: one runs a pulse down to 0, then the other runs the rest before the next
 * pulse. The line size only sets the strength and the two lengths; the frame update turns the time
 * left into a scale.
 */
#include "screens/widgets/throb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"

namespace shamble {

void Throb::SetLineSize(int size) {
  if (size < min.lineSize) {
    strength_ = time_ = waitTime_ = 0.0f;
    return;
  }
  const int span = max.lineSize - min.lineSize;
  // A span of 0 or less reaches the full pulse at the first size that pulses at all.
  const float k = span > 0 ? std::clamp(static_cast<float>(size - min.lineSize) / span, 0.0f, 1.0f) : 1.0f;
  // With boundaries at 10 and 30 zombies, a line of 20 gives k = 0.5, midway between both
  // settings.
  strength_ = min.strength + (max.strength - min.strength) * k;
  time_ = min.time + (max.time - min.time) * k;
  waitTime_ = min.waitTime + (max.waitTime - min.waitTime) * k;
}

void Throb::OnEnable() {
  waitTimer_ = 0.0f;
  timer_ = time_;
}

void Throb::OnDisable() {
  transform().setLocalScale({1, 1, 1});
}

void Throb::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (timer_ > 0.0f) {
    timer_ -= dt;
    if (timer_ <= 0.0f) {
      timer_ = 0.0f;
      waitTimer_ = waitTime_;
      // Without a rest the next pulse begins in this same frame.
      if (waitTime_ <= 0.0f) {
        waitTimer_ = 0.0f;
        timer_ = time_;
      }
    }
  } else {
    waitTimer_ -= dt;
    if (waitTimer_ <= 0.0f) {
      waitTimer_ = 0.0f;
      timer_ = time_;
    }
  }
  // The angle runs from a full turn to 0, so the swell below is 0 at both ends and 1 halfway; a
  // length of 0 stays at scale 1.
  const float a =
      time_ > 0.0f ? 2.0f * std::numbers::pi_v<float> * std::clamp(timer_ / time_, 0.0f, 1.0f) : 0.0f;
  const float s = std::clamp((1.0f - std::cos(a)) / 2.0f, 0.0f, 1.0f);
  const float scale = 1.0f + s * strength_;
  transform().setLocalScale({scale, scale, scale});
}

}  // namespace shamble

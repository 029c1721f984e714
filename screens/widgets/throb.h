// A pulse of an interface element's scale that grows with the player's line: below `min.lineSize`
// zombies it rests; from there to `max.lineSize` its strength, length and rest between pulses move
// from `min` to `max`. Each pulse swells from scale 1 to 1 + strength and back, on real time.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class Throb : public engine::Component {
 public:
  struct ThrobBoundary {
    int lineSize = 0;
    float strength = 0.0f;
    float time = 0.0f;
    float waitTime = 0.0f;
  };

  // --- authored ---
  ThrobBoundary min, max;

  // The pulse for a line of `size` zombies.
  void SetLineSize(int size);

  // A pulse starts at once.
  void OnEnable() override;
  // Back to scale 1.
  void OnDisable() override;
  void Update() override;

  float strength() const { return strength_; }
  float time() const { return time_; }
  float waitTime() const { return waitTime_; }

 private:
  float strength_ = 0.0f, time_ = 0.0f, waitTime_ = 0.0f;
  float timer_ = 0.0f, waitTimer_ = 0.0f;
};

}  // namespace shamble

// A flock of birds that crosses the sky now and then: it waits 5 to 15 s, flies along x from where it
// started, and is switched off once past x = -20 (so it must fly toward -x).
#pragma once
#include "engine/core/object.h"

namespace shamble {

class Birds : public engine::Component {
 public:
  enum class State { Disabled = 0, Flying = 1 };
  static constexpr float kMinWait = 5.0f, kMaxWait = 15.0f, kGoneX = -20.0f;

  engine::Ref<engine::GameObject> birdContainer;
  float Speed = -5.0f;  // units per second along +x
  State curState = State::Disabled;
  float startingX = 0.0f;
  float curTimer = 0.0f;

  // A new wait of 5 to 15 s.
  void ResetTimer();

 protected:
  // Creation: remembers where the flock starts and draws the first wait.
  void Awake() override;
  // Each frame (scaled time): waits, or flies.
  void Update() override;
};

}  // namespace shamble

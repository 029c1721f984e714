// A jitter of an interface element around the place it starts at: smooth noise in both directions,
// `strength` units at most, `speed` noise steps per second of game time (the HUD's party multiplier
// shakes harder as it grows).
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace shamble {

class Shake : public engine::Component {
 public:
  // --- authored ---
  float speed = 1.0f;
  float strength = 0.0f;

  // Keeps the anchored position it is laid out at.
  void Start() override;
  // The noise starts again from its beginning.
  void OnEnable() override { clock_ = 0.0f; }
  void Update() override;

  engine::Vector2 startPosition() const { return start_; }

 private:
  engine::Vector2 start_;
  bool started_ = false;
  float clock_ = 0.0f;
};

}  // namespace shamble

// Small self-running animations designers put on interface elements: a pendulum swing, a noise
// shake, a squash-and-stretch pulse, a constant spin, one-shot colour / position / scale fades,
// drifting clouds, and a hook that sets an animator flag when a state is left.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/tween.h"

namespace engine {
class Graphic;
class Animator;
}  // namespace engine

namespace shamble {

// Swings its local rotation about x between +angle and -angle, on real time.
class Swing : public engine::Component {
 public:
  float time = 5.0f;
  float angle = 10.0f;
  engine::Ease ease = engine::Ease::SineOut;
  void Start() override;

 private:
  void SwingTo(float to, float duration);
};

// Wobbles its anchored position around where it started, by 2D Perlin noise.
class Shake : public engine::Component {
 public:
  float speed = 1.0f;
  float strength = 1.0f;
  void Start() override;
  void OnEnable() override { clock_ = 0.0f; }
  void Update() override;

 private:
  engine::Vector2 start_;
  bool started_ = false;
  float clock_ = 0.0f;
};

// Squash and stretch: the height swings by delta around its base, the width the other way by half.
class PulseScale : public engine::Component {
 public:
  float delta = 0.1f;
  float speed = 1.0f;
  float Counter = 0.0f;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Vector3 base_{1, 1, 1};
};

// Spins about y at 100 degrees per second of game time.
class Rotate : public engine::Component {
 public:
  void Start() override { angles_ = gameObject()->transform().eulerAngles(); }
  void Update() override;

 private:
  engine::Vector3 angles_;
};

// One colour, position or scale fade after a delay; the last value stays.
class Animation_Helper : public engine::Component {
 public:
  enum class AnimationType { None = 0, AnimateColor = 1, AnimatePosition = 2, AnimateScale = 3 };
  AnimationType animType = AnimationType::None;
  float startTime = 0.0f;
  float duration = 1.0f;
  engine::Color oldColor{1, 1, 1, 1}, newColor{1, 1, 1, 1};
  engine::Vector3 oldPosition{0, 0, 0}, newPosition{0, 0, 0};
  engine::Vector3 oldScale{1, 1, 1}, newScale{1, 1, 1};
  bool oscillate = false;
  bool repeat = false;
  bool traverseDown = false;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Graphic> graphic_;
  float elapsed_ = 0.0f;
  bool running_ = false;
};

// Drifts across the screen: first from where it is, then again and again from the far left.
class CloudMovement : public engine::Component {
 public:
  float initMinTime = 30.0f, initMaxTime = 50.0f;
  float loopMinTime = 70.0f, loopMaxTime = 120.0f;
  void Start() override;

 private:
  void Drift(float minTime, float maxTime);
};

// When the animator leaves `stateName` with its float parameter FloatName at 0, its bool BoolName
// takes `flag`.
class CheckAnimationStatus : public engine::Component {
 public:
  std::string stateName;
  std::string FloatName;
  std::string BoolName;
  bool flag = false;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> animator_;
  std::uint64_t listener_ = 0;
};

}  // namespace shamble

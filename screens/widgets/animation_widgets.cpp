/*
 * Moves, scales, turns and recolours the object each component sits on. Swing and CloudMovement
 * run on tweens that ignore the time scale, each finished tween starting the next. Shake,
 * PulseScale, Rotate and Animation_Helper advance in Update by the frame's deltaTime instead.
 * CheckAnimationStatus has no clock and acts when its animator reports that a state was left.
 */
#include "screens/widgets/animation_widgets.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/camera.h"
#include "engine/services/noise.h"
#include "engine/services/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/util/fast_sine.h"

namespace shamble {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Swing::Start() {
  // The first swing covers half the arc, from rest to one side, so it gets half the time. With the
  // defaults it takes 2.5 seconds to reach 10 degrees, then 5 seconds for each full swing to the
  // other side.
  SwingTo(angle, time * 0.5f);
}

void Swing::SwingTo(float to, float duration) {
  engine::Tween::RotateLocal(gameObject(), {to, 0, 0}, duration)
      .setEase(ease)
      .setIgnoreTimeScale(true)
      .setOnComplete([this, to] { SwingTo(-to, time); });
}

void Shake::Start() {
  if (auto* r = GetComponent<engine::RectTransform>()) start_ = r->anchoredPosition;
  // Until this is set Update does nothing; otherwise it would place the element around a start
  // position not yet read.
  started_ = true;
}

void Shake::Update() {
  auto* r = GetComponent<engine::RectTransform>();
  if (!r || !started_) return;
  clock_ += engine::Time::deltaTime();
  const float nx = engine::PerlinNoise(0.0f, clock_ * speed);
  const float ny = engine::PerlinNoise(clock_ * speed, 0.0f);
  // Noise around 0.5 becomes an offset around zero: 0.75 gives 0.5 times strength. The offset is
  // added to the stored start and not to the current position, so the wobble does not wander off.
  r->anchoredPosition = start_ + engine::Vector2{2 * nx - 1, 2 * ny - 1} * strength;
}

void PulseScale::OnEnable() {
  // OnDisable puts this scale back. Without that, switching off in mid-pulse would make the
  // stretched scale the base of the next run.
  base_ = gameObject()->transform().localScale();
  Counter = 0.0f;
}

void PulseScale::OnDisable() {
  gameObject()->transform().setLocalScale(base_);
  Counter = 0.0f;
}

void PulseScale::Update() {
  Counter += engine::Time::deltaTime() * speed;
  // The sine is zero at both pi and -pi, so the wrap shows no visible jump.
  if (Counter > kPi) Counter = -kPi;
  const float y = base_.y + delta * SineLP::Sin(Counter);
  // With a base of 1, delta 0.1 and the sine at 1, y is 1.1 and x is 0.95. Depth is given the same
  // value as the width.
  const float x = base_.x + (1.0f - y) * 0.5f;
  gameObject()->transform().setLocalScale({x, y, x});
}

void Rotate::Update() {
  // The angle is summed here and not read back from the transform. A frame of 0.02 seconds adds 2
  // degrees.
  angles_.y += 100.0f * engine::Time::deltaTime();
  gameObject()->transform().setEulerAngles(angles_);
}

void Animation_Helper::Start() {
  // Replaces any oldPosition set beforehand: a position fade starts from where the object stands.
  oldPosition = gameObject()->transform().localPosition();
  graphic_ = GetComponent<engine::Graphic>();
}

void Animation_Helper::Update() {
  // One clock serves twice: it first counts the delay, then restarts from zero to time the fade.
  elapsed_ += engine::Time::deltaTime();
  if (!running_) {
    if (elapsed_ <= startTime) return;
    running_ = true;
    elapsed_ = 0.0f;
  }
  // A duration of zero gives t = 1 instead of a division by zero, so a colour or scale takes its
  // new value at once.
  const float t = duration > 0.0f ? elapsed_ / duration : 1.0f;
  switch (animType) {
    case AnimationType::AnimateScale:
      if (t >= 0.0f && t <= 1.0f)
        gameObject()->transform().setLocalScale(oldScale + (newScale - oldScale) * t);
      break;
    case AnimationType::AnimatePosition:
      if (elapsed_ < duration)
        gameObject()->transform().setLocalPosition(oldPosition + (newPosition - oldPosition) * t);
      break;
    case AnimationType::AnimateColor:
      if (graphic_ && t >= 0.0f && t <= 1.0f) graphic_->setColor(engine::Color::Lerp(oldColor, newColor, t));
      break;
    case AnimationType::None:
      break;
  }
}

void CloudMovement::Start() {
  Drift(initMinTime, initMaxTime);
}

void CloudMovement::Drift(float minTime, float maxTime) {
  // Read again for every pass, so a changed screen width counts from the next drift on.
  const float width = static_cast<float>(engine::Screen::width());
  engine::Tween::MoveLocalX(gameObject(), width, engine::Random::Range(minTime, maxTime))
      .setEase(engine::Ease::Linear)
      .setIgnoreTimeScale(true)
      .setOnComplete([this, width] {
        if (auto* r = GetComponent<engine::RectTransform>()) {
          // Back to the far left at the same height. On a screen 1920 wide the next pass runs from
          // -1920 to 1920.
          r->anchoredPosition = engine::Vector2{-width, r->anchoredPosition.y()};
        } else {
          engine::Vector3 p = gameObject()->transform().localPosition();
          p.x = -width;
          gameObject()->transform().setLocalPosition(p);
        }
        Drift(loopMinTime, loopMaxTime);
      });
}

void CheckAnimationStatus::Start() {
  animator_ = GetComponent<engine::Animator>();
  if (!animator_) return;
  listener_ = animator_->stateExited.Add(
      [this](int, const std::string& state) {
        engine::Animator* a = animator_.get();
        // An empty stateName matches every state.
        if (!a || (!stateName.empty() && state != stateName)) return;
        if (a->GetFloat(FloatName) == 0.0f) a->SetBool(BoolName, flag);
      },
      this);
}

void CheckAnimationStatus::OnDestroy() {
  // The callback holds `this`, so it must be removed before the component goes. If Start found no
  // animator, nothing was added and this is skipped.
  if (engine::Animator* a = animator_.get()) a->stateExited.Remove(listener_);
}

}  // namespace shamble

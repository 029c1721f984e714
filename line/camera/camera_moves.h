// The moves of the game camera's rig during a run, one frame at a time: the pull-back between acts,
// the shake of the camera inside the rig and the death zoom toward the dead head. The player's
// controller owns the timed routines that call them.
#pragma once
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace shamble {

struct CameraMoves {
  // World units per second of scaled time.
  static constexpr float kPullBackSpeed = 20.0f;
  // The death zoom never brings the rig lower than this.
  static constexpr float kZoomHeight = 24.5f;
  static constexpr float kShakeRadius = 0.3f;
  static constexpr float kShakeSeconds = 1.0f;

  // One frame of the pull-back: the rig backs away along its view axis toward the point `remaining`
  // units behind it, by at most kPullBackSpeed x dt. Returns the distance still to go.
  static float PullBackStep(engine::Transform& rig, float remaining, float dt);

  // The slant distance the death zoom slides along the rig's view axis to bring it down to
  // kZoomHeight: (height - kZoomHeight) / sin(pitch). 0 when the rig is at or below that height or
  // does not look down (a level or upward view never reaches it).
  static float ZoomDistance(const engine::Transform& rig);
  // One frame of the death zoom at `speed` units per second; `dist` is the distance left to slide.
  // False when the zoom is over: nothing left, or the step would take the rig below kZoomHeight (it
  // then stays where it is).
  static bool ZoomStep(engine::Transform& rig, float& dist, float speed, float dt);

  // The shake's strength after `elapsed` of its `duration`: full for the first half, then falling
  // linearly to 0 (1 - t); `damp` is the strength so far.
  static float ShakeDamp(float elapsed, float duration, float damp);
  // The camera's local offset for one frame of the shake: a random point inside the circle of radius
  // damp x kShakeRadius, keeping the camera's local z.
  static engine::Vector3 ShakeOffset(float damp, float localZ);
};

}  // namespace shamble

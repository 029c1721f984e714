/*
 * Moves a camera rig one frame at a time and keeps no state between calls. The distance left goes
 * back to the caller, who passes it in again next frame. ZoomDistance gives the starting value
 * that ZoomStep then counts down.
 */
#include "line/camera/camera_moves.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/services/random.h"

namespace shamble {

float CameraMoves::PullBackStep(engine::Transform& rig, float remaining, float dt) {
  if (remaining <= 0) return 0.0f;
  // The target is rebuilt from the current pose, so `remaining` must be the last returned value;
  // passing the first distance again would keep pushing the target back.
  const engine::Vector3 target = rig.position() - rig.forward() * remaining;
  const float step = kPullBackSpeed * dt;
  if (remaining <= step) {
    rig.setPosition(target);
    return 0.0f;
  }
  rig.setPosition(engine::Vector3::MoveTowards(rig.position(), target, step));
  return engine::Vector3::Distance(rig.position(), target);
}

float CameraMoves::ZoomDistance(const engine::Transform& rig) {
  const float a = rig.eulerAngles().x * engine::Mathf::Deg2Rad;
  const float s = std::sin(a);
  // A level or upward view (or one so flat the division blows up) has nowhere to slide to.
  if (!(s > 1e-3f)) return 0.0f;
  // At height 34.5 and a pitch of 30 degrees, s is 0.5: 69 - 49 leaves 20 units to slide.
  const float wanted = kZoomHeight / s;
  const float current = rig.position().y / s;
  const float dist = current - wanted;
  return dist > 0 ? dist : 0.0f;
}

bool CameraMoves::ZoomStep(engine::Transform& rig, float& dist, float speed, float dt) {
  if (!(dist > 0)) return false;
  const engine::Vector3 goal = rig.position() + rig.forward() * dist;
  const engine::Vector3 next = engine::Vector3::MoveTowards(rig.position(), goal, speed * dt);
  // A refused step leaves `dist` unchanged, so false does not imply zero.
  if (next.y < kZoomHeight) return false;
  rig.setPosition(next);
  dist = engine::Vector3::Distance(rig.position(), goal);
  return dist > 0;
}

float CameraMoves::ShakeDamp(float elapsed, float duration, float damp) {
  const float t = duration > 0 ? elapsed / duration : 1.0f;
  // With duration 1, elapsed 0.75 gives 0.25; past the end `damp` comes back unchanged.
  return t >= 0.5f && t <= 1.0f ? 1.0f - t : damp;
}

engine::Vector3 CameraMoves::ShakeOffset(float damp, float localZ) {
  const engine::Vector2 p = engine::Random::insideUnitCircle() * (damp * kShakeRadius);
  return {p.x, p.y, localZ};
}

}  // namespace shamble

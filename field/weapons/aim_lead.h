// Aim leading for shooters: where to aim in the ground plane so that a bullet of a given speed meets
// a target that keeps its velocity, and the yaw that faces that point. Never yields a NaN: where no
// lead time exists (the target as fast as the bullet, or only past meeting times) it aims straight at
// the target.
#pragma once
#include "engine/core/math.h"

namespace shamble {

struct AimLead {
  enum class Result {
    Lead,      // aimPoint leads the target by `time` seconds
    Straight,  // no usable lead time: aimPoint is the target's own position
    NoHit,     // the target outruns the bullets: do not turn this frame
  };

  Result result = Result::Straight;
  engine::Vector3 aimPoint{};  // in the ground plane (the target's height kept)
  float time = 0;              // lead time in seconds (0 when straight)

  // Solves |D + v t| = s t for the larger root t (D = target - shooter, v = target velocity, both
  // taken in x and z). Where a = v.v - s^2 is (almost) 0, or the root is negative or not finite,
  // aims straight. A negative discriminant gives NoHit.
  static AimLead Solve(const engine::Vector3& shooter, const engine::Vector3& target,
                       const engine::Vector3& targetVelocity, float bulletSpeed);

  // Degrees about the vertical axis that face `to` from `from` (yaw 0 looks along +z, 90 along +x):
  // -57.29578 * atan2(dz, dx) + 90. False (yaw untouched) when the result would not be finite.
  static bool YawTowards(const engine::Vector3& from, const engine::Vector3& to, float& yaw);

  // One frame of turning: the spherical interpolation from `current` towards the yaw by min(1, 20 dt).
  // A yaw or a result that is not finite leaves `current` as it is.
  static engine::Quaternion TurnTowardsYaw(const engine::Quaternion& current, float yaw, float dt);
};

}  // namespace shamble

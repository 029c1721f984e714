/*
 * Solve finds the point where bullet and target meet, YawTowards turns a pair of points into
 * degrees, and TurnTowardsYaw moves a rotation part of the way there. All three are stateless, so
 * the caller carries the rotation from frame to frame.
 */
#include "field/weapons/aim_lead.h"

#include <algorithm>
#include <cmath>

namespace shamble {

namespace {
bool Finite(const engine::Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

AimLead AimLead::Solve(const engine::Vector3& shooter, const engine::Vector3& target,
                       const engine::Vector3& targetVelocity, float bulletSpeed) {
  AimLead out;
  out.aimPoint = target;
  const float dx = target.x - shooter.x, dz = target.z - shooter.z;
  const float vx = targetVelocity.x, vz = targetVelocity.z;
  const float s = bulletSpeed;
  // Written as a negated comparison so that a NaN speed is caught as well.
  if (!(s > 0.0f) || !std::isfinite(s)) return out;  // a bullet that does not fly: aim straight
  // Example: offset (10, 0), velocity (0, 3) and speed 5 give a = -16, b = 0, c = 100, so t = 2.5
  // and the aim point moves 7.5 along z.
  const float a = vx * vx + vz * vz - s * s;
  const float b = 2.0f * (vx * dx + vz * dz);
  const float c = dx * dx + dz * dz;
  const float disc = b * b - 4.0f * a * c;
  if (!std::isfinite(disc)) return out;
  if (disc < 0.0f) {
    out.result = Result::NoHit;
    return out;
  }
  // Target as fast as the bullet: the quadratic degenerates and 2a would divide by zero.
  if (std::fabs(a) <= 1e-4f * s * s) return out;
  const float root = std::sqrt(disc);
  // For a slower target a is negative and the roots lie on either side of 0, so the larger is the
  // future one.
  const float t = std::max((root - b) / (2.0f * a), (-b - root) / (2.0f * a));
  if (!std::isfinite(t) || t < 0.0f) return out;
  out.result = Result::Lead;
  out.time = t;
  out.aimPoint = {target.x + vx * t, target.y, target.z + vz * t};
  return out;
}

bool AimLead::YawTowards(const engine::Vector3& from, const engine::Vector3& to, float& yaw) {
  const float y = -57.29578f * std::atan2(to.z - from.z, to.x - from.x) + 90.0f;
  if (!std::isfinite(y)) return false;
  yaw = y;
  return true;
}

engine::Quaternion AimLead::TurnTowardsYaw(const engine::Quaternion& current, float yaw, float dt) {
  if (!std::isfinite(yaw) || !std::isfinite(dt)) return current;
  // At dt = 0.01 this turns a fifth of the way; from 0.05 on it completes the turn in one step.
  const engine::Quaternion turned = engine::Quaternion::Slerp(
      current, engine::Quaternion::Euler(0.0f, yaw, 0.0f), std::min(1.0f, 20.0f * dt));
  return Finite(turned) ? turned : current;
}

}  // namespace shamble

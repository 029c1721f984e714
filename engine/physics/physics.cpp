#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// The box a sphere of `radius` covers on its way from `origin` along the unit `dir` for `dist`.
Aabb SweptBounds(const Vector3& origin, float radius, const Vector3& dir, float dist) {
  Aabb box;
  for (int i = 0; i < 3; ++i) {
    float end = dir[i] == 0.0f ? origin[i] : origin[i] + dir[i] * dist;
    box.min[i] = std::min(origin[i], end) - radius;
    box.max[i] = std::max(origin[i], end) + radius;
  }
  return box;
}

using Candidates = std::vector<PhysicsWorld::Candidate>;

// Every hit of the moving sphere; start overlaps give distance 0 when `withStartOverlaps`, and are
// left out otherwise.
std::vector<RaycastHit> Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             int layerMask, bool withStartOverlaps, bool nearestOnly) {
  std::vector<RaycastHit> hits;
  radius = std::max(0.0f, radius);
  if (!(maxDistance >= 0.0f)) maxDistance = 0.0f;
  Vector3 dir = direction.normalized();
  bool moving = dir.sqrMagnitude() > 0.0f;
  if (!moving && !withStartOverlaps) return hits;
  Candidates found;
  PhysicsWorld::Get().Gather(layerMask, SweptBounds(origin, radius, dir, moving ? maxDistance : 0.0f), found);
  PhysicsShape start = PhysicsShape::Sphere(origin, radius);
  for (auto& cand : found) {
    if (shapes::Overlap(start, cand.shape)) {
      if (withStartOverlaps)
        hits.push_back({cand.collider, shapes::ClosestPoint(cand.shape, origin), -dir, 0.0f});
      continue;
    }
    if (!moving) continue;
    SweepResult r;
    if (shapes::Sweep(cand.shape, origin, radius, dir, maxDistance, r))
      hits.push_back({cand.collider, r.point, r.normal, r.distance});
  }
  // Candidates come in creation order, so a stable sort keeps equal distances in that order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  if (nearestOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

std::vector<Collider*> Overlapping(const PhysicsShape& shape, int layerMask) {
  std::vector<Collider*> out;
  if (!shape.IsFinite()) return out;
  Candidates found;
  PhysicsWorld::Get().Gather(layerMask, shape.bounds, found);
  for (auto& cand : found)
    if (shapes::Overlap(shape, cand.shape)) out.push_back(cand.collider);
  return out;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return SphereCast(origin, 0.0f, direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
  auto hits = Cast(origin, radius, direction, maxDistance, layerMask, false, true);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask) {
  return Cast(origin, radius, direction, maxDistance, layerMask, true, false);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  return Overlapping(PhysicsShape::Sphere(center, radius), layerMask);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask) {
  return Overlapping(PhysicsShape::Box(center, orientation, halfExtents), layerMask);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().SetIgnore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Get().Ignored(layer1, layer2);
}

}  // namespace engine

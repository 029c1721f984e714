/*
 * Answers ray, sphere-cast and overlap queries: it asks the PhysicsWorld singleton for candidate
 * colliders near the query, then tests each candidate's world-space shape exactly. Rays are sphere
 * casts of radius zero, so every moving query runs through Cast, which hands its hits one by one
 * to a callback, while the overlap queries run through Overlapping. Both fill a candidate list
 * borrowed from the world rather than one of their own. The layer functions at the end pass
 * straight through to the same world.
 */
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
    // An axis without movement keeps its origin: for an infinite `dist`, 0 * infinity would give
    // NaN and spoil the box. With origin 1, dir -1, dist 5 and radius 0.5 an axis spans -4.5 to
    // 1.5.
    float end = dir[i] == 0.0f ? origin[i] : origin[i] + dir[i] * dist;
    box.min[i] = std::min(origin[i], end) - radius;
    box.max[i] = std::max(origin[i], end) + radius;
  }
  return box;
}

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

using Candidates = std::vector<PhysicsWorld::Candidate>;

// Every hit of the moving sphere, in creation order, to onHit(collider, point, normal, distance);
// start overlaps give distance 0 when `withStartOverlaps`, and are left out otherwise.
template <class OnHit>
void Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
          bool withStartOverlaps, Candidates& found, OnHit&& onHit) {
  radius = std::max(0.0f, radius);
  // Written as a negated comparison so that NaN, which fails every comparison, becomes 0 along
  // with negative distances.
  if (!(maxDistance >= 0.0f)) maxDistance = 0.0f;
  // A NaN or infinite start or radius meets nothing, and such a direction counts as none (no NaN
  // distance reaches the sort).
  if (!Finite(origin) || !std::isfinite(radius)) return;
  // The sweeps expect a unit direction, so a hit's distance is in world units whatever length the
  // caller passed: direction (0, 0, 5) with maxDistance 3 reaches 3 units, not 15.
  Vector3 dir = Finite(direction) ? direction.normalized() : Vector3::zero();
  bool moving = dir.sqrMagnitude() > 0.0f;
  if (!moving && !withStartOverlaps) return;
  // Without a direction only the start is looked at, even when maxDistance is infinite.
  float reach = moving ? maxDistance : 0.0f;
  PhysicsWorld::Get().GatherAlong(layerMask, origin, dir, reach, radius,
                                  SweptBounds(origin, radius, dir, reach), found);
  PhysicsShape start = PhysicsShape::Sphere(origin, radius);
  for (auto& cand : found) {
    // The sweeps assume a start outside the shape, so an overlapping collider is dealt with here
    // and never gets to Sweep.
    if (shapes::Overlap(start, *cand.shape)) {
      // The point is the origin itself when that lies inside the collider. For a cast without
      // direction -dir is the zero vector, so the normal is zero too.
      if (withStartOverlaps) onHit(cand.collider, shapes::ClosestPoint(*cand.shape, origin), -dir, 0.0f);
      continue;
    }
    if (!moving) continue;
    SweepResult r;
    if (shapes::Sweep(*cand.shape, origin, radius, dir, maxDistance, r))
      onHit(cand.collider, r.point, r.normal, r.distance);
  }
}

// Nearest first, equal distances in creation order (std::sort needs no scratch storage, unlike a
// stable sort).
void SortByDistance(std::vector<RaycastHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    // Start overlaps share distance 0, so the serial alone orders them: serials 7 and 3 at
    // distance 0 come out as 3, 7, ahead of a hit at 0.4.
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider.get()->serial() < y.collider.get()->serial();
  });
}

void Overlapping(const PhysicsShape& shape, int layerMask, std::vector<Collider*>& out) {
  // Cleared before the finite check, so an unusable shape leaves an empty list and not the
  // previous query's colliders.
  out.clear();
  if (!shape.IsFinite()) return;
  PhysicsWorld& world = PhysicsWorld::Get();
  Candidates& found = world.queryCandidates();
  // The gather goes by bounding box only and may bring colliders that the shape does not touch;
  // the exact test below drops them and keeps the order.
  world.Gather(layerMask, shape.bounds, found);
  for (auto& cand : found)
    if (shapes::Overlap(shape, *cand.shape)) out.push_back(cand.collider);
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  // At radius 0 the box sweep skips its edge and corner step, and the ray meets each shape at its
  // own surface.
  return SphereCast(origin, 0.0f, direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
  // The first of the nearest (hits come in creation order), kept as they come.
  Collider* best = nullptr;
  Vector3 point, normal;
  float distance = 0;
  Cast(origin, radius, direction, maxDistance, layerMask, false, PhysicsWorld::Get().queryCandidates(),
       [&](Collider* c, const Vector3& p, const Vector3& n, float d) {
         // Only a strictly nearer hit replaces the best, so of two hits at distance 2 the one
         // created first stays.
         if (best && !(d < distance)) return;
         best = c, point = p, normal = n, distance = d;
       });
  // On a miss `hit` keeps whatever it held, so the caller must look at the return value before
  // reading it.
  if (!best) return false;
  hit = {best, point, normal, distance};
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  SphereCastAll(origin, radius, direction, hits, maxDistance, layerMask);
  return hits;
}

int Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                           std::vector<RaycastHit>& results, float maxDistance, int layerMask) {
  // Cast can return early without calling back, so the old hits have to go first.
  results.clear();
  Cast(origin, radius, direction, maxDistance, layerMask, true, PhysicsWorld::Get().queryCandidates(),
       [&](Collider* c, const Vector3& p, const Vector3& n, float d) {
         results.push_back({c, p, n, d});
       });
  // Cast reports in creation order, hence the sort once all hits are in.
  SortByDistance(results);
  return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  std::vector<Collider*> out;
  Overlapping(PhysicsShape::Sphere(center, radius), layerMask, out);
  return out;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           int layerMask) {
  Overlapping(PhysicsShape::Sphere(center, radius), layerMask, results);
  return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask) {
  std::vector<Collider*> out;
  // Box normalizes the orientation and drops the signs of the half extents, so a negative extent
  // describes the same box as a positive one.
  Overlapping(PhysicsShape::Box(center, orientation, halfExtents), layerMask, out);
  return out;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                        const Quaternion& orientation, int layerMask) {
  Overlapping(PhysicsShape::Box(center, orientation, halfExtents), layerMask, results);
  return static_cast<int>(results.size());
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().SetIgnore(layer1, layer2, ignore);
}

void Physics::IgnoreLayerCollisionByDefault(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().SetDefaultIgnore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Get().Ignored(layer1, layer2);
}

}  // namespace engine

// World-space collision shapes (capsules, with spheres as capsules of one point, and oriented boxes)
// and the exact overlap and sweep tests that the physics step and the queries run on them.
#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned box in world space.
struct Aabb {
  Vector3 min, max;
  // Touching counts as overlapping; a NaN anywhere overlaps nothing.
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

struct PhysicsShape {
  enum class Kind { Capsule, Box };
  Kind kind = Kind::Capsule;
  // Capsule: the segment a-b swept by `radius` (a == b makes a sphere).
  Vector3 a, b;
  float radius = 0;
  // Box: centre, unit axes (right, up, forward of its rotation) and half extents along them.
  Vector3 center;
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  Vector3 halfExtents;
  Aabb bounds;

  static PhysicsShape Sphere(const Vector3& c, float r) { return Capsule(c, c, r); }
  static inline PhysicsShape Capsule(const Vector3& a, const Vector3& b, float r);
  static PhysicsShape Box(const Vector3& c, const Quaternion& rotation, const Vector3& halfExtents);
  // False when a coordinate or size is NaN or infinite (such a shape takes part in nothing).
  bool IsFinite() const;
};

// First contact of a moving sphere (or ray) with a shape.
struct SweepResult {
  float distance = 0;  // how far the sphere's centre travelled
  Vector3 point;       // the contact point on the shape's surface
  Vector3 normal;      // the shape's surface normal there (unit)
};

// Built where it is called (every moved collider takes its shape again).
PhysicsShape PhysicsShape::Capsule(const Vector3& a, const Vector3& b, float r) {
  PhysicsShape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.radius = std::max(0.0f, r);
  Vector3 rr(s.radius, s.radius, s.radius);
  s.bounds.min = Vector3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)) - rr;
  s.bounds.max = Vector3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)) + rr;
  s.center = (a + b) * 0.5f;
  return s;
}

namespace shapes {

// Shapes that touch or intersect overlap.
bool Overlap(const PhysicsShape& x, const PhysicsShape& y);
// The point of the shape (surface or inside) nearest to p; p itself when p is inside.
Vector3 ClosestPoint(const PhysicsShape& s, const Vector3& p);
// A sphere of `radius` (0: a ray) moving from `origin` along the unit vector `dir`: its first contact
// with the shape at a distance in [0, maxDistance]. The caller rules out an overlap at the start
// (a start inside the shape gives no meaningful result).
bool Sweep(const PhysicsShape& s, const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
           SweepResult& out);

// Squared distance between segments p1-q1 and p2-q2; c1 and c2 receive the closest points.
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                               Vector3& c1, Vector3& c2);
Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);

}  // namespace shapes
}  // namespace engine

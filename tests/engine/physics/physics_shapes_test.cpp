/*
 * Checks the shape geometry by itself, with no world or scene: distance between segments, overlap,
 * sweeps of a sphere, and shapes built from NaN. Hand-computed cases cover the segment distance
 * and box overlap. The random tests draw a sphere, capsule or box in turn and compare the answer
 * with a simpler measure: closest-point distance for capsule overlap, and overlap at positions
 * along the path for sweeps. The random tests therefore lean on ClosestPoint and Overlap being
 * right themselves. Seeds are fixed, so the printed case number finds a failure again on the same
 * build.
 */
#include "engine/physics/physics_shapes.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;

namespace {

TEST(PhysicsShapesTest, SegmentSegmentDistance) {
  struct Case {
    const char* name;
    Vector3 p1, q1, p2, q2;
    float distance;
  };
  // The degenerate rows are segments of zero length and parallel ones, where many point pairs can
  // be equally close. In "two points" the gap (0, 3, 4) gives 5.
  const Case cases[] = {
      {"crossing above", {-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}, 1.0f},
      {"parallel side by side", {0, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}, {3, 0.5f, 0}, 0.5f},
      {"parallel end to end", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, 2.0f},
      {"nearly parallel", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1.0001f, 0}, 1.0f},
      {"two points", {0, 0, 0}, {0, 0, 0}, {0, 3, 4}, {0, 3, 4}, 5.0f},
      {"point and segment", {0, 2, 0}, {0, 2, 0}, {-1, 0, 0}, {1, 0, 0}, 2.0f},
      {"end beyond the other", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 c1, c2;
    EXPECT_NEAR(std::sqrt(shapes::SegmentSegmentDistanceSq(c.p1, c.q1, c.p2, c.q2, c1, c2)), c.distance,
                1e-4f);
    // Compares the distance between the returned points, not their positions, since parallel
    // segments have no single right pair.
    EXPECT_NEAR(Vector3::Distance(c1, c2), c.distance, 1e-4f);
  }
}

TEST(PhysicsShapesTest, BoxesOverlapBySeparatingAxes) {
  auto unit = PhysicsShape::Box({0, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
  struct Case {
    const char* name;
    Vector3 center;
    Quaternion rotation;
    bool overlaps;
  };
  // About 1.207: at 1.197 the turned box's corner lies at x = 0.49, inside the unit box's face at
  // 0.5; at 1.217 it lies at 0.51, outside.
  const float corner = 0.5f + std::sqrt(0.5f);  // a 45-degree box's corner reaches this far
  const Case cases[] = {
      {"apart on x", {1.01f, 0, 0}, Quaternion::identity(), false},
      {"touching faces", {1.0f, 0, 0}, Quaternion::identity(), true},
      {"corner into a face", {corner - 0.01f, 0, 0}, Quaternion::Euler(0, 45, 0), true},
      {"corner short of a face", {corner + 0.01f, 0, 0}, Quaternion::Euler(0, 45, 0), false},
      // Two edges crossed at right angles, only the cross-product axis separates them.
      {"edges apart", {1.05f, 1.05f, 0}, Quaternion::Euler(45, 0, 45), false},
      {"edges crossing", {0.95f, 0.95f, 0}, Quaternion::Euler(45, 0, 45), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = PhysicsShape::Box(c.center, c.rotation, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(shapes::Overlap(unit, other), c.overlaps);
    // The answer must not depend on which shape comes first.
    EXPECT_EQ(shapes::Overlap(other, unit), c.overlaps);
  }
}

// Distance from a point to a shape (0 inside).
float PointDistance(const PhysicsShape& s, const Vector3& p) {
  return Vector3::Distance(p, shapes::ClosestPoint(s, p));
}

// Kind 0 is a sphere, 1 a capsule centred on c, anything else a box with half extents from 0.1 to
// 1.5.
PhysicsShape RandomShape(std::mt19937& rng, int kind) {
  std::uniform_real_distribution<float> u(-1, 1), size(0.1f, 1.5f), angle(0, 360);
  Vector3 c{u(rng), u(rng), u(rng)};
  if (kind == 0) return PhysicsShape::Sphere(c, size(rng));
  if (kind == 1) {
    Vector3 d{u(rng), u(rng), u(rng)};
    return PhysicsShape::Capsule(c - d, c + d, size(rng) * 0.5f);
  }
  return PhysicsShape::Box(c, Quaternion::Euler(angle(rng), angle(rng), angle(rng)),
                           {size(rng), size(rng), size(rng)});
}

// The capsule-box and capsule-capsule overlap agree with sampling the capsule's segment.
TEST(PhysicsShapesTest, OverlapAgreesWithSampling) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-3, 3), r(0.05f, 1.0f);
  int checked = 0;
  for (int n = 0; n < 2000; ++n) {
    PhysicsShape target = RandomShape(rng, n % 3);
    Vector3 a{u(rng), u(rng), u(rng)}, b{u(rng), u(rng), u(rng)};
    float radius = r(rng);
    auto cap = PhysicsShape::Capsule(a, b, radius);
    float best = 1e9f;
    for (int i = 0; i <= 2000; ++i)
      best = std::min(best, PointDistance(target, Vector3::Lerp(a, b, i / 1000.0f)));
    float margin = Vector3::Distance(a, b) / 1000.0f + 1e-3f;
    if (best < radius - margin) {
      EXPECT_TRUE(shapes::Overlap(cap, target)) << n;
      ++checked;
    } else if (best > radius + 1e-3f) {
      EXPECT_FALSE(shapes::Overlap(cap, target)) << n;
      ++checked;
    }
  }
  // At most 99 of the 2000 cases may fall too near the radius to be judged.
  EXPECT_GT(checked, 1900);
}

// Sweeps: just before the reported distance the sphere is clear of the shape, just after it touches;
// with no hit it is clear all the way. The contact point lies on the sphere at the hit.
TEST(PhysicsShapesTest, SweepFindsTheFirstContact) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1), r(0.0f, 0.8f);
  int hits = 0, misses = 0;
  for (int n = 0; n < 2000; ++n) {
    PhysicsShape target = RandomShape(rng, n % 3);
    // Every fourth sweep is a plain ray; as 3 and 4 share no factor, each kind of shape gets rays
    // too.
    float radius = n % 4 == 0 ? 0.0f : r(rng);
    Vector3 origin = Vector3{u(rng), u(rng), u(rng)}.normalized() * 4.0f;
    // A large shape can reach the start, 4 from the origin; the checks below need a clear start.
    if (shapes::Overlap(PhysicsShape::Sphere(origin, radius), target)) continue;
    Vector3 aim = Vector3{u(rng), u(rng), u(rng)} * 1.5f;
    Vector3 dir = (aim - origin).normalized();
    const float maxDistance = 8.0f;
    SweepResult hit;
    auto touches = [&](float t) {
      return shapes::Overlap(PhysicsShape::Sphere(origin + dir * t, radius), target);
    };
    if (shapes::Sweep(target, origin, radius, dir, maxDistance, hit)) {
      ++hits;
      ASSERT_GE(hit.distance, 0.0f);
      ASSERT_LE(hit.distance, maxDistance);
      EXPECT_TRUE(touches(hit.distance + 2e-3f)) << n;
      // Nearer than this, the probe would lie behind the start, where the sweep promises nothing.
      if (hit.distance > 2e-3f) {
        EXPECT_FALSE(touches(hit.distance - 2e-3f)) << n;
      }
      Vector3 centre = origin + dir * hit.distance;
      EXPECT_NEAR(Vector3::Distance(centre, hit.point), radius, 2e-3f) << n;
      EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-3f) << n;
      EXPECT_NEAR(PointDistance(target, hit.point), 0.0f, 2e-3f) << n;
      // With a radius of zero the check would pass whatever the normal was.
      if (radius > 0.01f) {
        EXPECT_NEAR(Vector3::Distance(hit.point + hit.normal * radius, centre), 0.0f, 5e-3f) << n;
      }
    } else {
      ++misses;
      // Probes every 0.004 from start to end.
      for (int i = 0; i <= 2000; ++i) ASSERT_FALSE(touches(maxDistance * i / 2000.0f)) << n << " at " << i;
    }
  }
  // Guards against a sweep that always or never hits, which would leave one branch untested.
  EXPECT_GT(hits, 300);
  EXPECT_GT(misses, 300);
}

TEST(PhysicsShapesTest, BadNumbersMakeAShapeThatTouchesNothing) {
  auto nanBall = PhysicsShape::Sphere({std::nanf(""), 0, 0}, 1);
  auto ball = PhysicsShape::Sphere({0, 0, 0}, 1);
  EXPECT_FALSE(nanBall.IsFinite());
  EXPECT_FALSE(shapes::Overlap(nanBall, ball));
  EXPECT_TRUE(ball.IsFinite());
  SweepResult hit;
  // With a finite limit above 3.9 this sweep would hit: 5 less the radii 1 and 0.1.
  EXPECT_FALSE(shapes::Sweep(ball, {-5, 0, 0}, 0.1f, {1, 0, 0}, std::nanf(""), hit));
}

}  // namespace

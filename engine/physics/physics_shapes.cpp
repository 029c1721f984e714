/*
 * Does the exact geometry behind the physics queries: overlap tests, closest points and sweeps of
 * a moving sphere against world-space shapes. A shape is either an oriented box or a capsule,
 * which is a segment with a radius; a sphere is a capsule whose two ends coincide. Tests between a
 * box and a capsule or moving sphere work in the box's own frame, where the box is simply [-h, h].
 * A sweep shrinks the moving sphere to a point and grows the target by its radius, which turns it
 * into a ray test. Sweep needs a unit direction and a start outside the shape, so callers test
 * Overlap first.
 */
#include "engine/physics/physics_shapes.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Used for squared lengths as well as direction components; as a squared length it makes a segment
// shorter than about 1e-6 count as a point.
constexpr float kTiny = 1e-12f;

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float Dot(const Vector3& a, const Vector3& b) {
  return Vector3::Dot(a, b);
}

// A point and a direction expressed in a box's own frame.
Vector3 ToLocal(const PhysicsShape& box, const Vector3& worldPoint) {
  // The axes are perpendicular unit vectors, so these dot products undo the rotation without
  // changing lengths: distances found in the box frame hold in the world as they are.
  Vector3 d = worldPoint - box.center;
  return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}
Vector3 DirToLocal(const PhysicsShape& box, const Vector3& worldDir) {
  return {Dot(worldDir, box.axis[0]), Dot(worldDir, box.axis[1]), Dot(worldDir, box.axis[2])};
}
Vector3 ToWorld(const PhysicsShape& box, const Vector3& local) {
  return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}
Vector3 DirToWorld(const PhysicsShape& box, const Vector3& local) {
  return box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

// Needs h without negative parts, which PhysicsShape::Box ensures. A point inside comes back
// unchanged.
Vector3 ClampToBox(const Vector3& p, const Vector3& h) {
  return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

float PointBoxDistanceSq(const Vector3& p, const Vector3& h) {
  // For h (1, 1, 1) the point (3, 2, 0) clamps to (1, 1, 0), giving 4 + 1 = 5; a point inside
  // gives 0.
  return (p - ClampToBox(p, h)).sqrMagnitude();
}

// Does the segment p-q (box frame) pass through the box [-h, h]?
bool SegmentHitsBox(const Vector3& p, const Vector3& q, const Vector3& h) {
  Vector3 d = q - p;
  // The range tmin to tmax is the part of the segment, from 0 at p to 1 at q, that lies between
  // all the face pairs handled so far; once it is empty the segment misses. With h = 1, an axis
  // going from -3 to 1 is entered at 0.5 and left at 1.
  float tmin = 0.0f, tmax = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces, so the segment is between them all along or not at all, and
    // dividing by d would be meaningless.
    if (std::fabs(d[i]) < kTiny) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - p[i]) / d[i], t2 = (h[i] - p[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

// Squared distance between the segment p-q and the box [-h, h], both in the box frame. When they do
// not intersect, the nearest pair lies on an end point or on one of the twelve edges.
float SegmentBoxDistanceSq(const Vector3& p, const Vector3& q, const Vector3& h) {
  if (SegmentHitsBox(p, q, h)) return 0.0f;
  // The end points cover a nearest box point in the middle of a face; the edges below cover the
  // rest.
  float best = std::min(PointBoxDistanceSq(p, h), PointBoxDistanceSq(q, h));
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int su = -1; su <= 1; su += 2)
      for (int sv = -1; sv <= 1; sv += 2) {
        Vector3 e0, e1;
        // The edge runs along `axis`, and the signs su and sv place it on the other two: four sign
        // pairs for each of three axes.
        e0[axis] = -h[axis];
        e1[axis] = h[axis];
        e0[u] = e1[u] = su * h[u];
        e0[v] = e1[v] = sv * h[v];
        Vector3 c1, c2;
        best = std::min(best, shapes::SegmentSegmentDistanceSq(p, q, e0, e1, c1, c2));
      }
  }
  return best;
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const PhysicsShape& a, const PhysicsShape& b) {
  constexpr float eps = 1e-6f;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(a.axis[i], b.axis[j]);
      // When two edges are nearly parallel their cross product is almost zero, and the edge tests
      // below would compare rounding noise. The added eps stops such noise from separating the
      // boxes; it can only lean towards reporting an overlap.
      AbsR[i][j] = std::fabs(R[i][j]) + eps;
    }
  Vector3 d = b.center - a.center;
  // The offset between centres in a's frame. R holds b's axes in that same frame, so every test
  // below needs just t, R and the half extents.
  float t[3] = {Dot(d, a.axis[0]), Dot(d, a.axis[1]), Dot(d, a.axis[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    float ra = ea[i], rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    // Separated when the centres are farther apart along the axis than both boxes reach together.
    // Equality does not separate, so touching boxes overlap.
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j], rb = eb[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  // Axes perpendicular to one edge direction of each box. They catch boxes that pass each other
  // edge to edge, which no face direction separates. An extent along either of the two edges adds
  // nothing to the reach, so two extents per box are left.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(dist) > ra + rb) return false;
    }
  }
  return true;
}

// Ray (unit dir) against a sphere; the origin outside. Entry distance in t.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  Vector3 m = o - c;
  float b = Dot(m, d), cc = Dot(m, m) - r * r;
  // Outside the sphere (cc > 0) and moving away from its centre (b > 0).
  if (cc > 0.0f && b > 0.0f) return false;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // The smaller root of t² + 2bt + cc = 0 is the entry. From 5 units away straight at a sphere of
  // radius 1, b = -5, cc = 24 and disc = 1, so t = 4. The max stops rounding at a touching start
  // from giving a negative distance.
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

// Ray (unit dir) against the side of the cylinder around segment a-b; the origin outside it.
bool RayCylinderSide(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r,
                     float& t) {
  Vector3 axis = b - a;
  float len = axis.magnitude();
  // With both ends in one place there is no side, and the axis could not be normalized; the end
  // spheres do the work.
  if (len < 1e-6f) return false;
  Vector3 n = axis / len;
  Vector3 m = o - a;
  float md = Dot(m, n), nd = Dot(d, n);
  // Taking out the parts along the axis leaves a circle test in the plane across it. np is
  // generally shorter than 1, so A has to stay in the quadratic.
  Vector3 mp = m - n * md, np = d - n * nd;
  float A = Dot(np, np);
  if (A < kTiny) return false;  // moving along the axis: only the end caps can be met
  float B = Dot(mp, np), C = Dot(mp, mp) - r * r;
  // An origin within the endless cylinder but outside the capsule lies beyond an end and can only
  // meet a cap first; B >= 0 means the ray is not nearing the axis.
  if (C <= 0.0f || B >= 0.0f) return false;
  float disc = B * B - A * C;
  if (disc < 0.0f) return false;
  float tt = (-B - std::sqrt(disc)) / A;
  float s = md + tt * nd;
  // Past either end the cylinder is not part of the capsule; RayCapsule tests the cap spheres
  // there itself.
  if (s < 0.0f || s > len) return false;
  t = tt;
  return true;
}

// Ray against a capsule (segment a-b, radius r): the nearest entry.
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t) {
  bool hit = false;
  float best = std::numeric_limits<float>::infinity(), tt;
  // The capsule is the union of its side and two end spheres, so from outside the earliest entry
  // into any of them is the entry into the whole.
  if (RayCylinderSide(o, d, a, b, r, tt) && tt < best) best = tt, hit = true;
  if (RaySphere(o, d, a, r, tt) && tt < best) best = tt, hit = true;
  if (!(a == b) && RaySphere(o, d, b, r, tt) && tt < best) best = tt, hit = true;
  if (hit) t = best;
  return hit;
}

bool SweepCapsule(const PhysicsShape& s, const Vector3& o, float radius, const Vector3& d, float maxDist,
                  SweepResult& out) {
  float t;
  // A sphere of radius 0.25 against a capsule of radius 0.5 becomes a ray against a capsule of
  // radius 0.75.
  if (!RayCapsule(o, d, s.a, s.b, s.radius + radius, t) || t > maxDist) return false;
  Vector3 c = o + d * t;
  Vector3 q = shapes::ClosestPointOnSegment(c, s.a, s.b);
  Vector3 n = c - q;
  float len = n.magnitude();
  // When the radii together are almost zero the centre lands on the segment itself and gives no
  // direction, so the normal faces back along the movement.
  n = len > 1e-6f ? n / len : -d;
  out.distance = t;
  out.normal = n;
  // Uses the capsule's own radius, not the grown one, so the point is on its surface and not at
  // the moving sphere's centre.
  out.point = q + n * s.radius;
  return true;
}

// A sphere moving against an oriented box: the box grown by the radius is met first through a face,
// an edge (a capsule along it) or a corner (the capsules of the three edges meeting there).
bool SweepBox(const PhysicsShape& s, const Vector3& oWorld, float radius, const Vector3& dWorld,
              float maxDist, SweepResult& out) {
  const Vector3& h = s.halfExtents;
  Vector3 o = ToLocal(s, oWorld), d = DirToLocal(s, dWorld);
  // This grown box has square edges and corners, while the region the sphere's centre cannot enter
  // is rounded there. The loop below finds the entry into the square one, and the step after it
  // corrects edges and corners.
  Vector3 e = h + Vector3(radius, radius, radius);
  float tmin = 0.0f, tmax = maxDist;
  // Stays -1 when the start is already within the grown box, as no face is then entered.
  int hitAxis = -1;
  float hitSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kTiny) {
      if (o[i] < -e[i] || o[i] > e[i]) return false;
      continue;
    }
    float t1 = (-e[i] - o[i]) / d[i], t2 = (e[i] - o[i]) / d[i];
    float sign = -1.0f;  // entering through the -e face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    // The path is inside only once it has passed the entry face of every axis, so the latest entry
    // is the real one and its face gives the normal.
    if (t1 > tmin) {
      tmin = t1;
      hitAxis = i;
      hitSign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  float t = tmin;
  if (radius > 1e-6f) {
    Vector3 p = o + d * tmin;
    // Bits for the sides of the ungrown box that the entry point lies beyond. One bit means it is
    // over a face and tmin stands; two mean an edge, three a corner.
    int below = 0, above = 0;
    for (int i = 0; i < 3; ++i) {
      if (p[i] < -h[i]) below |= 1 << i;
      if (p[i] > h[i]) above |= 1 << i;
    }
    int mask = below | above;
    int count = (mask & 1) + ((mask >> 1) & 1) + ((mask >> 2) & 1);
    auto corner = [&](int bits) {
      return Vector3((bits & 1) ? h.x : -h.x, (bits & 2) ? h.y : -h.y, (bits & 4) ? h.z : -h.z);
    };
    if (count >= 2) {
      bool hit = false;
      float best = std::numeric_limits<float>::infinity();
      for (int axis = 0; axis < 3; ++axis) {
        // In an edge region only the edge along the free axis; in a corner region all three.
        if (count == 2 && (mask & (1 << axis))) continue;
        // Beyond +x and -y, `above` is 1 and `mask` is 3, so only axis 2 is tried: the edge along
        // z at (h.x, -h.y).
        Vector3 c0 = corner(above), c1 = c0;
        c0[axis] = -h[axis];
        c1[axis] = h[axis];
        float tt;
        if (RayCapsule(o, d, c0, c1, radius, tt) && tt < best) best = tt, hit = true;
      }
      // Passing through the square edge or corner without meeting the rounded part is a miss. The
      // rounded part is met no sooner than the square one, so the limit is checked again.
      if (!hit || best > maxDist) return false;
      t = best;
    }
  }
  Vector3 centre = o + d * t;
  // The contact is the box point nearest the sphere's centre at impact, and the normal points from
  // it to the centre.
  Vector3 q = ClampToBox(centre, h);
  Vector3 n = centre - q;
  float len = n.magnitude();
  if (len > 1e-6f) {
    n = n / len;
  } else if (hitAxis >= 0) {
    n = Vector3{};
    n[hitAxis] = hitSign;
  } else {
    n = -d;
  }
  out.distance = t;
  out.point = ToWorld(s, q);
  out.normal = DirToWorld(s, n).normalized();
  return true;
}

}  // namespace

PhysicsShape PhysicsShape::Box(const Vector3& c, const Quaternion& rotation, const Vector3& halfExtents) {
  PhysicsShape s;
  s.kind = Kind::Box;
  Quaternion q = rotation.normalized();
  s.center = c;
  s.axis[0] = q * Vector3::right();
  s.axis[1] = q * Vector3::up();
  s.axis[2] = q * Vector3::forward();
  // The box is symmetric, so a sign means nothing here, but the clamping and separation tests need
  // extents of zero or more.
  s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  Vector3 ext;
  for (int j = 0; j < 3; ++j)
    ext[j] = std::fabs(s.axis[0][j]) * s.halfExtents.x + std::fabs(s.axis[1][j]) * s.halfExtents.y +
             std::fabs(s.axis[2][j]) * s.halfExtents.z;
  s.bounds.min = c - ext;
  s.bounds.max = c + ext;
  return s;
}

bool PhysicsShape::IsFinite() const {
  // A NaN in a box's centre or axes shows up in its bounds, so those need no check of their own.
  return Finite(bounds.min) && Finite(bounds.max) && std::isfinite(radius) && Finite(halfExtents);
}

namespace shapes {

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Also keeps the division below away from zero.
  if (len2 < kTiny) return a;
  float t = Mathf::Clamp01(Dot(p - a, ab) / len2);
  return a + ab * t;
}

float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                               Vector3& c1, Vector3& c2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    c1 = p1;
    c2 = p2;
    return (c1 - c2).sqrMagnitude();
  }
  if (a <= kTiny) {
    // The first segment is a point, so s stays 0 and the point is projected onto the second.
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Dot(d1, r);
    if (e <= kTiny) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Dot(d1, d2);
      // This is a * e times the squared sine of the angle between the segments, so comparing it
      // with a * e judges the angle alone, whatever their lengths.
      float denom = a * e - b * b;
      // Parallel segments: any s works once t is clamped and s recomputed.
      s = denom > 1e-6f * a * e ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      // The best t for this s. Clamping it moves the second point to an end, so s is found again
      // for that end. From (0,0,0)-(4,0,0) to (3,1,0)-(3,5,0): s = 0.75, t = -0.25 becomes 0, s is
      // again 0.75, and the squared distance is 1.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  return (c1 - c2).sqrMagnitude();
}

Vector3 ClosestPoint(const PhysicsShape& s, const Vector3& p) {
  if (s.kind == PhysicsShape::Kind::Box) return ToWorld(s, ClampToBox(ToLocal(s, p), s.halfExtents));
  Vector3 q = ClosestPointOnSegment(p, s.a, s.b);
  Vector3 d = p - q;
  float len = d.magnitude();
  // A point inside is its own closest point; leaving here also keeps a zero length out of the
  // division below.
  if (len <= s.radius) return p;
  return q + d * (s.radius / len);
}

bool Overlap(const PhysicsShape& x, const PhysicsShape& y) {
  // Cheap rejection before the costlier exact tests.
  if (!x.bounds.Overlaps(y.bounds)) return false;
  using K = PhysicsShape::Kind;
  if (x.kind == K::Capsule && y.kind == K::Capsule) {
    Vector3 c1, c2;
    float r = x.radius + y.radius;
    // Comparing squares saves a root, and <= lets shapes that just touch count as overlapping.
    return SegmentSegmentDistanceSq(x.a, x.b, y.a, y.b, c1, c2) <= r * r;
  }
  if (x.kind == K::Box && y.kind == K::Box) return BoxesOverlap(x, y);
  const PhysicsShape& box = x.kind == K::Box ? x : y;
  const PhysicsShape& cap = x.kind == K::Box ? y : x;
  float r2 = cap.radius * cap.radius;
  Vector3 a = ToLocal(box, cap.a);
  // One end settles a sphere completely and many capsules too, before the costly search over the
  // box's edges.
  if (PointBoxDistanceSq(a, box.halfExtents) <= r2) return true;
  if (cap.a == cap.b) return false;
  Vector3 b = ToLocal(box, cap.b);
  return SegmentBoxDistanceSq(a, b, box.halfExtents) <= r2;
}

bool Sweep(const PhysicsShape& s, const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
           SweepResult& out) {
  // Turns away NaN as well as negative distances.
  if (!(maxDistance >= 0.0f)) return false;
  radius = std::max(0.0f, radius);
  if (s.kind == PhysicsShape::Kind::Box) return SweepBox(s, origin, radius, dir, maxDistance, out);
  return SweepCapsule(s, origin, radius, dir, maxDistance, out);
}

}  // namespace shapes
}  // namespace engine

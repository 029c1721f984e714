/*
 * Evaluates the curve and its derivative from the points' current positions, read anew on each
 * call.
 */
#include "foundation/util/curve.h"

#include "engine/core/math.h"

namespace shamble {

using engine::Vector3;

Vector3 Curve::Point(int i) const {
  const engine::GameObject* g = points[static_cast<size_t>(i)].get();
  return g ? g->transform().position() : Vector3::zero();
}

Vector3 Curve::Calculate(float t) const {
  // At t = 0.5 the four weights are 0.125, 0.375, 0.375 and 0.125, which sum to 1.
  float u = 1.0f - t;
  return Point(0) * (u * u * u) + Point(1) * (3.0f * u * u * t) + Point(2) * (3.0f * u * t * t) +
         Point(3) * (t * t * t);
}

Vector3 Curve::Tangent(float t) const {
  t = engine::Mathf::Clamp01(t);
  float u = 1.0f - t;
  // At t = 0 this is 3 × (P1 - P0).
  return (Point(1) - Point(0)) * (3.0f * u * u) + (Point(2) - Point(1)) * (6.0f * u * t) +
         (Point(3) - Point(2)) * (3.0f * t * t);
}

}  // namespace shamble

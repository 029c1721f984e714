// A cubic Bezier curve over the world positions of four placed points (P0 to P3); the HUD's wave
// indicator follows it.
#pragma once
#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace shamble {

class Curve : public engine::Component {
 public:
  // The control points P0 to P3, filled by the scene; an empty slot counts as the origin.
  std::array<engine::Ref<engine::GameObject>, 4> points{};

  // The point at t (not clamped: beyond [0, 1] the curve extrapolates).
  engine::Vector3 Calculate(float t) const;
  // The derivative at t, clamped to [0, 1] first; not normalised.
  engine::Vector3 Tangent(float t) const;

 private:
  engine::Vector3 Point(int i) const;
};

}  // namespace shamble

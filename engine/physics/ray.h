// A half-line in world space: an origin and a unit direction (camera picking and physics queries).
#pragma once
#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  // The direction is normalised (a zero direction stays zero).
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

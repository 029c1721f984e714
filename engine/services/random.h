// The shared random generator every game system draws from (seed it for repeatable runs and tests).
#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// A single process-wide Mersenne Twister (std::mt19937, whose output sequence is fixed by the C++
// standard), so a seed gives the same draws with every compiler and standard library. Integer and float
// draws are mapped by our own code, not by std:: distributions (those differ between libraries).
// Until InitState is called the generator is seeded from std::random_device. Main thread only.
class Random {
 public:
  static void InitState(int seed);

  // A float in [min(a, b), max(a, b)], both ends included.
  static float Range(float a, float b);
  // An integer in [a, b), upper bound excluded; a when b <= a.
  static int Range(int a, int b);

  // A float in [0, 1], both ends included.
  static float value();
  // A point inside (or on) the circle of radius 1.
  static Vector2 insideUnitCircle();
  // A point on the sphere of radius 1.
  static Vector3 onUnitSphere();
};

}  // namespace engine

// Shared geometric tests of the movers (has a point reached a plane, is it within a radius), the
// shared standard-library generator and the in-place shuffle used by map layout and spawning, and
// the animator parameter test.
#pragma once
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace engine {
class Animator;
}

namespace shamble {

class MathHelpers {
 public:
  // True when testPoint is on or past the plane through pointInPlane along planeNormal, or short of
  // it by no more than 0.01 (in units of the normal's length).
  static bool HalfSpaceTest(const engine::Vector3& testPoint, const engine::Vector3& pointInPlane,
                            const engine::Vector3& planeNormal) {
    return engine::Vector3::Dot(testPoint - pointInPlane, planeNormal) >= -0.01f;
  }
  // True when a and b are at most `radius` apart (all three axes, no square root).
  static bool IsWithinRadius(const engine::Vector3& a, const engine::Vector3& b, float radius) {
    return (a - b).sqrMagnitude() <= radius * radius;
  }

  // True when the animator's controller has a parameter of exactly that name (case-sensitive); false
  // without an animator or controller.
  static bool ContainsParam(const engine::Animator* animator, const std::string& name);

  // The shared generator: made on first use with a time-dependent seed. Only Shuffle draws from it.
  static std::mt19937& rnd();
  // Restarts the shared generator from a fixed seed (tests, --seed).
  static void Seed(std::uint32_t seed);
  // A draw from rnd in [0, n) for n > 0.
  static int Next(int n);

  // Fisher-Yates from the end: count - 1 draws from rnd; lists of 0 or 1 elements stay as they are.
  template <class List>
  static void Shuffle(List& list) {
    Shuffle(list, [](int n) { return Next(n); });
  }
  // The same with the draws taken from `next(n)`, which answers in [0, n).
  template <class List, class Draw>
  static void Shuffle(List& list, Draw&& next) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = next(n) % n;
      --n;
      using std::swap;
      swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
  }
};

}  // namespace shamble

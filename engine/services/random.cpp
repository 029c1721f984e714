#include "engine/services/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

struct State {
  std::mt19937 gen;
  bool seeded = false;
};

State& S() {
  static State s;
  return s;
}

std::uint32_t NextBits() {
  State& s = S();
  if (!s.seeded) {
    std::random_device rd;
    s.gen.seed(rd());
    s.seeded = true;
  }
  return static_cast<std::uint32_t>(s.gen());
}

}  // namespace

void Random::InitState(int seed) {
  S().gen.seed(static_cast<std::uint32_t>(seed));
  S().seeded = true;
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
  constexpr float kMax = static_cast<float>((1u << 24) - 1);
  return static_cast<float>(NextBits() >> 8) / kMax;
}

float Random::Range(float a, float b) {
  float t = value();
  // std::lerp gives exactly a at t == 0 and exactly b at t == 1.
  float r = std::lerp(a, b, t);
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);  // 1 .. 2^32 - 1
  // Rejection keeps every integer equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  std::uint64_t r;
  do {
    r = NextBits();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return Vector2{x, y};
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f);
    float sq = x * x + y * y + z * z;
    // Points inside the ball, away from the centre, project evenly onto the sphere.
    if (sq <= 1.0f && sq > 1e-6f) {
      float m = std::sqrt(sq);
      return Vector3{x / m, y / m, z / m};
    }
  }
}

}  // namespace engine

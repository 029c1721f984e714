/*
 * Holds the process-wide generator that Seed restarts and Next draws from, plus a name search over
 * an animator's parameters.
 */
#include "foundation/util/math_helpers.h"

#include <chrono>

#include "engine/presentation/animator.h"

namespace shamble {

std::mt19937& MathHelpers::rnd() {
  static std::mt19937 generator(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

bool MathHelpers::ContainsParam(const engine::Animator* animator, const std::string& name) {
  if (!animator || !animator->controller()) return false;
  for (const auto& p : animator->controller()->parameters)
    if (p.name == name) return true;
  return false;
}

void MathHelpers::Seed(std::uint32_t seed) {
  rnd().seed(seed);
}

int MathHelpers::Next(int n) {
  // The distribution needs its lower bound at or below its upper one, so n = 0 would ask for the
  // invalid range 0 to -1.
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(rnd());
}

}  // namespace shamble

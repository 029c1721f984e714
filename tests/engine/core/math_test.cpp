// The float-to-int helpers: a value past the int range (an authored number gone wrong) saturates
// instead of converting out of range, which the sanitizers report as undefined behaviour.
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Mathf;

TEST(MathfToInt, RoundsFloorsAndCeilsWithinRangeAndSaturatesOutside) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float v;
    int round, floor, ceil;
  } cases[] = {
      {2.5f, 2, 2, 3},
      {3.5f, 4, 3, 4},
      {-2.5f, -2, -3, -2},
      {-0.4f, 0, -1, 0},
      {1.0e6f, 1000000, 1000000, 1000000},
      {2.0e9f, 2000000000, 2000000000, 2000000000},
      {3.0e9f, kMax, kMax, kMax},
      {-3.0e9f, kMin, kMin, kMin},
      {1.0e30f, kMax, kMax, kMax},
      {inf, kMax, kMax, kMax},
      {-inf, kMin, kMin, kMin},
      {nan, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(Mathf::RoundToInt(c.v), c.round);
    EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil);
  }
}

}  // namespace

#include "foundation/util/fast_sine.h"

#include <gtest/gtest.h>

using namespace shamble;

namespace {

constexpr float kPi = 3.1415927f;

TEST(FastSineTest, LowPrecisionSineWrapsOnceOnly) {
  struct Case {
    float x, expected, tolerance;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},       {kPi / 2, 1.0f, 1e-6f},
      {-kPi / 2, -1.0f, 1e-6f}, {4.0f, -0.794f, 1e-3f},  // wrapped to about -2.283
      {12.0f, -5.967f, 1e-3f},                           // wrapped once to about 5.717: leaves [-1, 1]
      {-4.0f, 0.794f, 1e-3f},
  };
  for (const auto& c : cases) EXPECT_NEAR(SineLP::Sin(c.x), c.expected, c.tolerance) << c.x;
  SineLP::Sin(kPi / 2);
  EXPECT_NEAR(SineLP::sin, 1.0f, 1e-6f);  // the scratch value holds the last result
}

TEST(FastSineTest, HighPrecisionSineCorrectsWithFactor0255) {
  EXPECT_NEAR(SineHP::Sin(kPi / 2), 1.0f, 1e-6f);
  EXPECT_NEAR(SineHP::Sin(kPi / 6), 0.493f, 1e-3f);
  EXPECT_NEAR(SineLP::Sin(kPi / 6), 0.556f, 1e-3f);
  EXPECT_NEAR(SineHP::Sin(-kPi / 6), -0.493f, 1e-3f);
  EXPECT_EQ(SineHP::Sin(0.0f), 0.0f);
}

TEST(FastSineTest, LowPrecisionCosineWrapsDownwardOnly) {
  EXPECT_EQ(CosLP::Cos(0.0f), SineLP::Sin(kPi / 2));
  EXPECT_NEAR(CosLP::Cos(-4.0f), -0.701f, 1e-3f);  // computed on about -2.429, no wrap upward
  EXPECT_NEAR(CosLP::Cos(kPi), -1.0f, 1e-5f);      // pi + pi/2 wraps down to -pi/2
  EXPECT_NEAR(CosLP::cos, -1.0f, 1e-5f);
}

}  // namespace

/*
 * Checks the range, repeatability, smoothness and period of PerlinNoise, and its results for
 * extreme input.
 */
#include "engine/services/noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(NoiseTest, StaysInUnitIntervalAndSpreadsOverIt) {
  // The bounds start reversed so that the first samples replace them.
  float lo = 1, hi = 0;
  // Steps of 0.37 and 0.41 land mostly between whole numbers, where the noise can leave 0.5.
  for (float x = -40.0f; x <= 40.0f; x += 0.37f)
    for (float y = -40.0f; y <= 40.0f; y += 0.41f) {
      float n = PerlinNoise(x, y);
      ASSERT_TRUE(n >= 0.0f && n <= 1.0f) << x << "," << y << " -> " << n;
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
}

TEST(NoiseTest, SameInputSameOutputAndHalfAtWholeNumbers) {
  EXPECT_EQ(PerlinNoise(3.7f, -12.25f), PerlinNoise(3.7f, -12.25f));
  EXPECT_NE(PerlinNoise(3.7f, -12.25f), PerlinNoise(12.25f, 3.7f));
  // Gradient noise is zero at lattice points, which maps to the middle of the 0 to 1 range.
  for (float p : {0.0f, 1.0f, -5.0f, 300.0f}) EXPECT_FLOAT_EQ(PerlinNoise(p, 2.0f), 0.5f);
}

TEST(NoiseTest, VariesSmoothly) {
  for (float x = 0.0f; x < 10.0f; x += 0.1f) {
    float a = PerlinNoise(x, 1.3f), b = PerlinNoise(x + 0.001f, 1.3f);
    // A step of 0.001 may change the value by less than 0.01, which limits the slope to about 10.
    ASSERT_LT(std::fabs(a - b), 0.01f) << x;
  }
}

TEST(NoiseTest, RepeatsEvery256AndSurvivesExtremeInput) {
  EXPECT_NEAR(PerlinNoise(1.25f, 2.5f), PerlinNoise(1.25f + 256.0f, 2.5f - 512.0f), 1e-4f);
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {inf, -inf, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(PerlinNoise(bad, 1.0f), 0.5f);
  // 3e38 is still a finite float but far too large for a 64-bit integer.
  for (float big : {1e9f, -1e9f, 3e38f}) {
    float n = PerlinNoise(big, big * 0.5f);
    EXPECT_TRUE(n >= 0.0f && n <= 1.0f);
  }
}

}  // namespace
}  // namespace engine

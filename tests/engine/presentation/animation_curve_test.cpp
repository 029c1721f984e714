// Hermite curves: values and slopes at the keys and between them, as the text pop-in's growth curve
// is authored; ends held; too few keys one warning and no division.
#include "engine/presentation/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// The growth of an animated text: from flat up to 140 %, settling at 100 %.
AnimationCurve Growth() {
  return AnimationCurve({{0, 0, 0, 3}, {0.7f, 1.4f, 0, 0}, {1, 1, 0, 0}});
}

TEST(AnimationCurveTest, ValuesAndSlopesFollowTheHermiteBasis) {
  const AnimationCurve c = Growth();
  struct Case {
    float t, value, slope;
  };
  // Between (0, 0, out 3) and (0.7, 1.4, in 0): s = t / 0.7.
  auto h = [](float t) {
    const float s = t / 0.7f, s2 = s * s, s3 = s2 * s;
    return (s3 - 2 * s2 + s) * 0.7f * 3.0f + (-2 * s3 + 3 * s2) * 1.4f;
  };
  auto dh = [](float t) {
    const float s = t / 0.7f, s2 = s * s;
    return (3 * s2 - 4 * s + 1) * 3.0f + (-6 * s2 + 6 * s) * 1.4f / 0.7f;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},                                // on the first key: held (slope 0 at the end)
      {0.0001f, h(0.0001f), 3.0f},                       // leaving it along its out-tangent
      {0.35f, h(0.35f), dh(0.35f)}, {0.7f, 1.4f, 0.0f},  // the peak, flat
      {0.85f, 1.2f, -2.0f},  // midway down to 1 with flat ends: the mean, slope 1.5 × (-0.4 / 0.3)
      {1.0f, 1.0f, 0.0f},           {5.0f, 1.0f, 0.0f},  // after the last key
      {-1.0f, 0.0f, 0.0f},                               // before the first
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.t);
    EXPECT_NEAR(c.Evaluate(k.t), k.value, 1e-4f);
    EXPECT_NEAR(c.Slope(k.t), k.slope, 2e-3f);
  }
  EXPECT_GT(c.Evaluate(0.5f), 1.0f) << "overshoots before the peak";
}

TEST(AnimationCurveTest, KeysAreSortedAndKeysAtOneTimeDivideByNothing) {
  const AnimationCurve c({{1, 1, 0, 0}, {0, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_EQ(c.keys().front().time, 0.0f);
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5f);  // flat tangents: smoothstep from 0 to 1
  EXPECT_TRUE(std::isfinite(c.Evaluate(1.0f)));
  EXPECT_TRUE(std::isfinite(c.Slope(1.0f)));
  EXPECT_NEAR(c.Evaluate(1.5f), 5.0f, 1e-5f);
  EXPECT_EQ(c.Evaluate(NAN), 0.0f) << "not a time: the first value";
}

TEST(AnimationCurveTest, ACurveOfFewerThanTwoKeysWarnsOnceAndGivesItsOneValue) {
  LogCapture log;
  const AnimationCurve none, one({{0.5f, 2.0f, 0, 0}});
  EXPECT_EQ(none.Evaluate(0.3f), 0.0f);
  EXPECT_EQ(none.Evaluate(0.6f), 0.0f);
  EXPECT_EQ(none.Slope(0.6f), 0.0f);
  EXPECT_EQ(one.Evaluate(10.0f), 2.0f);
  EXPECT_EQ(one.Slope(0.5f), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one per curve";
  LogCapture bad;
  const AnimationCurve dropped({{0, 0, 0, 0}, {NAN, 1, 0, 0}, {1, 1, 0, 0}});
  EXPECT_EQ(dropped.length(), 2);
  EXPECT_EQ(bad.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine

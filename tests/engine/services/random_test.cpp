/*
 * Checks the static Random generator: a seed fixes the sequence of draws, and the draws keep to
 * their ranges. Float ranges include both ends, while int ranges leave out the upper one. The
 * generator's state is global and InitState restarts it, so tests that rely on particular draws
 * seed first; those whose answer is the same for any draw need not.
 */
#include "engine/services/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Seeds whose first 4096 draws include one at the very top (and one at the very bottom) of the
// generator's output, so the float ends of a range are really reached.
constexpr int kSeedReachingTop = 3406;
constexpr int kSeedReachingBottom = 8475;
// Tied to the two seeds above: with fewer draws the end value may not come up, and a changed
// generator needs new seeds.
constexpr int kDraws = 4096;

// Reseeds on each call, so the result depends on the arguments alone. The generator is left n
// draws past the seed.
std::vector<float> Values(int seed, int n) {
  Random::InitState(seed);
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::value());
  return out;
}

TEST(RandomTest, SameSeedGivesSameDraws) {
  auto first = Values(42, 100);
  auto again = Values(42, 100);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, Values(43, 100));

  Random::InitState(7);
  std::vector<int> ints;
  for (int i = 0; i < 50; ++i) ints.push_back(Random::Range(0, 1000));
  Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ints[i], Random::Range(0, 1000)) << i;
}

TEST(RandomTest, ValueCoversBothEndsOfTheUnitInterval) {
  auto top = Values(kSeedReachingTop, kDraws);
  auto bottom = Values(kSeedReachingBottom, kDraws);
  EXPECT_EQ(*std::max_element(top.begin(), top.end()), 1.0f);
  EXPECT_EQ(*std::min_element(bottom.begin(), bottom.end()), 0.0f);
  for (float v : top) ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  struct Case {
    float a, b;
  };
  // The third pair is reversed and must cover the same span as the first. 0.1 and 0.3 have no
  // exact float form, so rounding in the interpolation could miss or pass an end.
  for (Case c : {Case{-3.0f, 7.0f}, Case{0.0f, 100.0f}, Case{7.0f, -3.0f}, Case{0.1f, 0.3f}}) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    float seenMax = -std::numeric_limits<float>::infinity();
    float seenMin = std::numeric_limits<float>::infinity();
    Random::InitState(kSeedReachingTop);
    for (int i = 0; i < kDraws; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_TRUE(v >= lo && v <= hi) << v;
      seenMax = std::max(seenMax, v);
      seenMin = std::min(seenMin, v);
    }
    // The extremes are gathered over both runs, because with reversed bounds a top draw may give
    // the lower number.
    Random::InitState(kSeedReachingBottom);
    for (int i = 0; i < kDraws; ++i) {
      float v = Random::Range(c.a, c.b);
      seenMax = std::max(seenMax, v);
      seenMin = std::min(seenMin, v);
    }
    EXPECT_EQ(seenMax, hi) << c.a << ".." << c.b;
    EXPECT_EQ(seenMin, lo) << c.a << ".." << c.b;
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, IntRangeExcludesUpperBoundAndReachesEveryOtherValue) {
  Random::InitState(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(0, 1), 0);
}

TEST(RandomTest, IntRangeGivesLowerBoundWhenEmptyOrReversed) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Unlike the float version, reversed int bounds are not swapped: the first argument comes back,
  // although 5 is the larger.
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(-1, -10), -1);
}

TEST(RandomTest, IntRangeHandlesTheWholeIntSpan) {
  Random::InitState(3);
  // The span is 4294967295, which does not fit in an int, so computing hi - lo in int would
  // overflow.
  constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    int v = Random::Range(lo, hi);
    ASSERT_LT(v, hi);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, CircleAndSpherePoints) {
  Random::InitState(11);
  float largest = 0;
  bool leftHalf = false, rightHalf = false;
  for (int i = 0; i < 1000; ++i) {
    Vector2 p = Random::insideUnitCircle();
    ASSERT_LE(p.magnitude(), 1.0f + 1e-6f);
    largest = std::max(largest, p.magnitude());
    leftHalf |= p.x < 0;
    rightHalf |= p.x > 0;
    Vector3 s = Random::onUnitSphere();
    ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
  }
  // Points spread evenly over the disc fall beyond 0.9 about 19% of the time (1 - 0.81), so 1000
  // points clustered near the centre would fail here.
  EXPECT_GT(largest, 0.9f);
  EXPECT_TRUE(leftHalf && rightHalf);

  Random::InitState(11);
  Vector2 a = Random::insideUnitCircle();
  Random::InitState(11);
  EXPECT_EQ(a, Random::insideUnitCircle());
}

}  // namespace
}  // namespace engine

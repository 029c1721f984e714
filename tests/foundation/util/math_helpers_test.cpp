/*
 * Pins down the plane and radius tests, the two forms of shuffle and the animator parameter
 * lookup. Most shuffle cases pass in their own drawing function, so the resulting order is fixed
 * and can be written out; the seeded case goes through the shared generator and compares two runs.
 * The parameter case needs a live game object, so it resets the engine before and after itself.
 */
#include "foundation/util/math_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/presentation/animator.h"
#include "engine/core/engine.h"

using namespace shamble;
using engine::Vector3;

namespace {

TEST(MathHelpersTest, HalfSpaceTestToleratesOneHundredthShortOfThePlane) {
  const Vector3 waypoint{5, 0, 0};
  const Vector3 travel{1, 0, 0};
  EXPECT_TRUE(MathHelpers::HalfSpaceTest({5, 0, 0}, waypoint, travel));
  // 4.995 is 0.005 short of the plane and still counts as reached; 4.98 on the next line is 0.02
  // short and does not.
  EXPECT_TRUE(MathHelpers::HalfSpaceTest({4.995f, 0, 0}, waypoint, travel));
  EXPECT_FALSE(MathHelpers::HalfSpaceTest({4.98f, 0, 0}, waypoint, travel));
  EXPECT_TRUE(MathHelpers::HalfSpaceTest({9, 3, 0}, waypoint, travel));
  // The tolerance is in units of the normal's length: a normal of length 10 shrinks it to 0.001.
  EXPECT_FALSE(MathHelpers::HalfSpaceTest({4.995f, 0, 0}, waypoint, {10, 0, 0}));
}

TEST(MathHelpersTest, IsWithinRadiusIncludesTheRadiusOnAllThreeAxes) {
  EXPECT_TRUE(MathHelpers::IsWithinRadius({0, 0, 0}, {3, 4, 0}, 5));
  // The first pair is exactly 5 apart (9 + 16 = 25). A z offset of 0.1 makes the squared distance
  // 25.01, so leaving out the z axis would show here.
  EXPECT_FALSE(MathHelpers::IsWithinRadius({0, 0, 0}, {3, 4, 0.1f}, 5));
  EXPECT_TRUE(MathHelpers::IsWithinRadius({1, 1, 1}, {1, 1, 1}, 0));
}

TEST(MathHelpersTest, ShuffleOfTwoSwapsOnADrawOf0AndKeepsOnADrawOf1) {
  std::vector<std::string> list{"a", "b"};
  MathHelpers::Shuffle(list, [](int) { return 0; });
  EXPECT_EQ(list, (std::vector<std::string>{"b", "a"}));
  MathHelpers::Shuffle(list, [](int) { return 1; });
  EXPECT_EQ(list, (std::vector<std::string>{"b", "a"}));
}

TEST(MathHelpersTest, ShuffleDrawsCountMinusOneTimesFromTheEnd) {
  std::vector<int> list{1, 2, 3, 4};
  std::vector<int> bounds;
  // Drawing 0 swaps the last open slot with the first: 1 2 3 4 becomes 4 2 3 1, then 3 2 4 1, then
  // 2 3 4 1. The bound passed in shrinks by one as the end slot is settled.
  MathHelpers::Shuffle(list, [&](int n) {
    bounds.push_back(n);
    return 0;
  });
  EXPECT_EQ(bounds, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));
  std::vector<int> one{7}, none;
  int draws = 0;
  MathHelpers::Shuffle(one, [&](int) { return ++draws, 0; });
  MathHelpers::Shuffle(none, [&](int) { return ++draws, 0; });
  EXPECT_EQ(draws, 0);
}

TEST(MathHelpersTest, SharedGeneratorShuffleKeepsTheElementsAndRepeatsFromASeed) {
  std::vector<int> a(20), b(20);
  for (int i = 0; i < 20; ++i) a[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] = i;
  MathHelpers::Seed(42);
  MathHelpers::Shuffle(a);
  MathHelpers::Seed(42);
  MathHelpers::Shuffle(b);
  EXPECT_EQ(a, b);
  // Equal results alone would also hold if both shuffles lost or doubled the same element; sorting
  // back to 0..19 rules that out.
  std::sort(a.begin(), a.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a[static_cast<size_t>(i)], i);
}

TEST(MathHelpersTest, ContainsParamMatchesTheExactName) {
  engine::Engine::Reset();
  auto* animator = engine::GameObject::Create("body")->AddComponent<engine::Animator>();
  EXPECT_FALSE(MathHelpers::ContainsParam(animator, "run"));  // no controller yet
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters.push_back({"run", engine::AnimatorControllerParameterType::Bool});
  animator->setController(controller);
  EXPECT_TRUE(MathHelpers::ContainsParam(animator, "run"));
  EXPECT_FALSE(MathHelpers::ContainsParam(animator, "Run"));
  EXPECT_FALSE(MathHelpers::ContainsParam(nullptr, "run"));
  engine::Engine::Reset();
}

}  // namespace

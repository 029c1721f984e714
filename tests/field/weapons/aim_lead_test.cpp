// Aim leading: the lead point a bullet meets, aiming straight where no lead exists (the target as
// fast as the bullet), and no NaN ever reaching a rotation.
#include "field/weapons/aim_lead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace shamble;
using engine::Quaternion;
using engine::Vector3;

namespace {

bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST(AimLeadTest, AStandingTargetIsAimedAtDirectly) {
  AimLead a = AimLead::Solve({0, 0, 0}, {6, 0, 8}, {0, 0, 0}, 5);
  EXPECT_EQ(a.result, AimLead::Result::Lead);
  EXPECT_NEAR(a.time, 2.0f, 1e-5);  // distance 10 at 5 u/s
  EXPECT_NEAR(a.aimPoint.x, 6, 1e-5);
  EXPECT_NEAR(a.aimPoint.z, 8, 1e-5);
}

TEST(AimLeadTest, AMovingTargetIsMetWhereTheBulletGetsTo) {
  const Vector3 shooter{1, 0, 2}, target{10, 0, 4}, v{0, 0, 3};
  AimLead a = AimLead::Solve(shooter, target, v, 7);
  ASSERT_EQ(a.result, AimLead::Result::Lead);
  EXPECT_GT(a.time, 0);
  const Vector3 meet = target + v * a.time;
  EXPECT_NEAR((meet - a.aimPoint).magnitude(), 0, 1e-4);
  EXPECT_NEAR((meet - shooter).magnitude(), 7 * a.time, 1e-3);
}

TEST(AimLeadTest, ATargetAsFastAsTheBulletIsAimedAtStraightWithAFiniteYaw) {
  // a = v.v - s^2 = 0 in every direction: towards, away, across and slanted.
  const Vector3 velocities[] = {{-4, 0, 0}, {4, 0, 0}, {0, 0, 4}, {0, 0, -4}, {2.4f, 0, 3.2f}};
  for (const Vector3& v : velocities) {
    AimLead a = AimLead::Solve({0, 0, 0}, {5, 0, 0}, v, 4);
    EXPECT_NE(a.result, AimLead::Result::Lead) << v.x << "," << v.z;
    if (a.result == AimLead::Result::NoHit) continue;
    EXPECT_EQ(a.result, AimLead::Result::Straight);
    EXPECT_EQ(a.aimPoint, (Vector3{5, 0, 0}));
    float yaw = -1;
    ASSERT_TRUE(AimLead::YawTowards({0, 0, 0}, a.aimPoint, yaw));
    EXPECT_NEAR(yaw, 90, 1e-4);
    EXPECT_TRUE(Finite(AimLead::TurnTowardsYaw(Quaternion::identity(), yaw, 1.0f / 60)));
  }
}

TEST(AimLeadTest, ATargetThatOutrunsTheBulletsGivesNoHit) {
  // Crossing faster than the bullets fly: the discriminant is negative.
  AimLead a = AimLead::Solve({0, 0, 0}, {5, 0, 0}, {0, 0, 9}, 4);
  EXPECT_EQ(a.result, AimLead::Result::NoHit);
}

TEST(AimLeadTest, OnlyPastMeetingTimesAimStraight) {
  // Faster than the bullet and coming straight in: both roots are positive and the larger is taken
  // (t = 5: the target has passed the shooter and the bullet catches it from behind).
  AimLead in = AimLead::Solve({0, 0, 0}, {10, 0, 0}, {-6, 0, 0}, 4);
  EXPECT_EQ(in.result, AimLead::Result::Lead);
  EXPECT_NEAR(in.time, 5.0f, 1e-4);
  // Faster than the bullet and moving straight away: both roots are negative.
  AimLead away = AimLead::Solve({0, 0, 0}, {5, 0, 0}, {6, 0, 0}, 4);
  EXPECT_EQ(away.result, AimLead::Result::Straight);
  EXPECT_EQ(away.aimPoint, (Vector3{5, 0, 0}));
  AimLead bad = AimLead::Solve({0, 0, 0}, {5, 0, 0}, {0, 0, 0}, 0);
  EXPECT_EQ(bad.result, AimLead::Result::Straight);
  AimLead nan = AimLead::Solve({0, 0, 0}, {5, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 4);
  EXPECT_EQ(nan.result, AimLead::Result::Straight);
}

TEST(AimLeadTest, YawFollowsTheGroundConvention) {
  struct Case {
    Vector3 to;
    float yaw;
  } cases[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{-1, 0, 0}, 270}};
  for (const Case& c : cases) {
    float yaw = 0;
    ASSERT_TRUE(AimLead::YawTowards({0, 0, 0}, c.to, yaw));
    EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), c.yaw, 1e-3);
    const Vector3 fwd = AimLead::TurnTowardsYaw(Quaternion::identity(), yaw, 1.0f) * Vector3::forward();
    EXPECT_NEAR((fwd - c.to).magnitude(), 0, 1e-4);
  }
}

TEST(AimLeadTest, ANonFiniteYawNeverReachesTheRotation) {
  const Quaternion start = Quaternion::Euler(0, 40, 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(AimLead::TurnTowardsYaw(start, nan, 0.016f), start);
  EXPECT_EQ(AimLead::TurnTowardsYaw(start, std::numeric_limits<float>::infinity(), 0.016f), start);
  float yaw = 12;
  EXPECT_FALSE(AimLead::YawTowards({0, 0, 0}, {nan, 0, 1}, yaw));
  EXPECT_EQ(yaw, 12);
}

}  // namespace

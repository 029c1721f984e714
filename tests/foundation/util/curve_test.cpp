/*
 * Checks Curve, a cubic Bezier over four game objects, against values worked out by hand. Position
 * is evaluated beyond 0 to 1 as well, while the tangent clamps its parameter. Both read the
 * control objects' positions at the time of the call.
 */
#include "foundation/util/curve.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace shamble;
using engine::Vector3;

namespace {

class CurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    curve = engine::GameObject::Create("curve")->AddComponent<Curve>();
    // Only P3 has a z other than zero, so z on the curve is simply t cubed: 0.125 at 0.5 and 3.375
    // at 1.5.
    const Vector3 at[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 1}};
    for (int i = 0; i < 4; ++i) {
      auto* p = engine::GameObject::Create(std::string("P").append(std::to_string(i)));
      p->transform().setPosition(at[i]);
      curve->points[static_cast<size_t>(i)] = p;
    }
  }
  void TearDown() override { engine::Engine::Reset(); }
  static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
  }
  Curve* curve = nullptr;
};

TEST_F(CurveTest, CalculateRunsFromP0ToP3AndExtrapolatesBeyond) {
  ExpectNear(curve->Calculate(0), {0, 0, 0});
  ExpectNear(curve->Calculate(1), {4, 0, 1});
  // The weights are 1/8, 3/8, 3/8 and 1/8, so x = 0.375 + 1.125 + 0.5 = 2.
  ExpectNear(curve->Calculate(0.5f), {2, 1.5f, 0.125f});
  // u = -0.5: -0.125 P0 + 1.125 P1 - 3.375 P2 + 3.375 P3
  ExpectNear(curve->Calculate(1.5f), {1.125f - 10.125f + 13.5f, 2.25f - 6.75f, 3.375f});
}

TEST_F(CurveTest, TangentClampsTToTheCurve) {
  ExpectNear(curve->Tangent(0), {3, 6, 0});   // 3 (P1 - P0)
  ExpectNear(curve->Tangent(1), {3, -6, 3});  // 3 (P3 - P2)
  ExpectNear(curve->Tangent(1.5f), curve->Tangent(1));
  ExpectNear(curve->Tangent(-1), curve->Tangent(0));
}

TEST_F(CurveTest, PointsFollowTheirObjectsAndAnEmptySlotIsTheOrigin) {
  curve->points[3]->transform().setPosition({8, 0, 0});
  ExpectNear(curve->Calculate(1), {8, 0, 0});
  // At t = 1 only P3 has weight, so the result shows directly what the empty slot counts as.
  curve->points[3].reset();
  ExpectNear(curve->Calculate(1), {0, 0, 0});
}

}  // namespace

/*
 * Checks that UnscaledTimeFeeder writes values derived from real time into two material properties
 * on running frames, even at time scale zero, and sets them to zero when it is switched on or off.
 */
#include "foundation/time/unscaled_time_feeder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

using namespace shamble;
using engine::Engine;

namespace {

class UnscaledTimeFeederTest : public engine::test_support::EngineTest {};

TEST_F(UnscaledTimeFeederTest, FeedsRealTimeWhileTheClockIsStoppedAndZerosOnEnableAndDisable) {
  auto material = engine::Material::Create("water");
  // A value other than zero makes the zeroing visible.
  material->SetFloat("_UnscaledTime", 7.0f);
  auto* feeder = engine::GameObject::Create("water")->AddComponent<UnscaledTimeFeeder>();
  feeder->material = material;
  feeder->setEnabled(false);
  EXPECT_EQ(material->GetFloat("_UnscaledTime"), 0.0f);
  feeder->setEnabled(true);
  engine::Time::setTimeScale(0.0f);
  Engine::RunSeconds(4.0);
  const double t = engine::Time::realtimeSinceStartup();
  // The factors are 0.1 and 0.5: at t = 4 the two properties would hold 0.4 and cos(2), about
  // -0.416.
  EXPECT_NEAR(material->GetFloat("_UnscaledTime"), t * 0.1, 1e-5);
  EXPECT_NEAR(material->GetFloat("_UnscaledCosTime"), std::cos(t * 0.5), 1e-5);
  // No cosine reaches 3, so the zero read below can only come from the disable.
  material->SetFloat("_UnscaledCosTime", 3.0f);
  feeder->setEnabled(false);
  EXPECT_EQ(material->GetFloat("_UnscaledTime"), 0.0f);
  EXPECT_EQ(material->GetFloat("_UnscaledCosTime"), 0.0f);
}

TEST_F(UnscaledTimeFeederTest, WithoutAMaterialDoesNothing) {
  // The material stays unset through enabling and three frames; getting to the end without a crash
  // is the whole check.
  engine::GameObject::Create("bare")->AddComponent<UnscaledTimeFeeder>();
  Engine::RunFrames(3);
  SUCCEED();
}

}  // namespace

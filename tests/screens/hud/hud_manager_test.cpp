// The HUD's own pieces on a small canvas: the work it does every frame allocates nothing once warmed
// up, and the multiplier's pulse follows the line's length.
#include "screens/hud/hud_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/presentation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "foundation/roster/pickup_data_object.h"
#include "screens/widgets/shake.h"
#include "screens/widgets/throb.h"
#include "screens/widgets/value_roller.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

class HudManagerTest : public engine::test_support::EngineTest {
 protected:
  ValueRoller* Roller(const char* name, engine::GameObject& parent) {
    auto* obj = engine::GameObject::Create(name, &parent);
    obj->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2{400, 120};
    auto* roller = obj->AddComponent<ValueRoller>();
    roller->label = obj->AddComponent<engine::TextLabel>();
    roller->displayCode = "N0";
    return roller;
  }
  void SetUp() override {
    EngineTest::SetUp();
    pickups.shieldScoreMultiplier = 2.0f;
    auto* canvas = engine::GameObject::Create("HUD");
    canvas->AddComponent<engine::Canvas>();
    hud = canvas->AddComponent<HUDManager>();
    hud->pickupVars = &pickups;
    hud->score = Roller("Score", *canvas);
    hud->coins = Roller("Coins", *canvas);
    hud->multiplier = Roller("Multiplier", *canvas);
    hud->multiplier->displayCode.clear();
    hud->multiplier->prefix.assign(1, 'x');
    hud->multiplier->time = 0.0f;
    hud->min = {0, 60.0f, 0.0f, 0.0f};
    hud->max = {50, 100.0f, 1.0f, 6.0f};
    hud->multiplier->gameObject()->AddComponent<Shake>();
    hud->throb = hud->multiplier->gameObject()->AddComponent<Throb>();
    hud->throb->min = {5, 0.1f, 0.5f, 1.0f};
    hud->throb->max = {25, 0.3f, 0.3f, 0.0f};
    auto* hype = engine::GameObject::Create("Hype", canvas);
    hype->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2{600, 150};
    hud->highScoreHypeLabel = hype->AddComponent<engine::TextLabel>();
  }
  PickupDataObject pickups;
  HUDManager* hud = nullptr;
};

TEST_F(HudManagerTest, ThePerFrameWorkAllocatesNothingOnceWarmedUp) {
  // Warm-up: every label has had its longest text, every list of the frame loop is built.
  hud->UpdateScore(-2'000'000'000);
  hud->UpdateCoin(-2'000'000'000);
  hud->ShowPartyPoints(30, -2'000'000'000, 2.0f);
  engine::Engine::RunSeconds(1.0);
  hud->OnRestart();
  engine::Engine::RunSeconds(0.5);
  long allocations = 0;
  {
    engine::test_support::CountAllocations count;
    for (int frame = 0; frame < 600; ++frame) {
      // A run's frame: the line hands in its figures, the keeper scores, a coin now and then, a
      // shield on and off.
      const int points = frame / 7;
      hud->ShowPartyPoints(frame / 20, points, (frame / 100) % 2 ? 2.0f : 1.0f);
      hud->AddScore(points);
      if (frame % 45 == 0) hud->UpdateCoin(frame / 45);
      engine::Engine::RunFrames(1);
    }
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0);
  // The last frame's 85 points under the shield's 2.
  EXPECT_EQ(hud->multiplier->label->text(), "x170");
  EXPECT_EQ(hud->coins->Value(), 599 / 45 * 1);
  EXPECT_EQ(hud->highScoreHypeLabel->text(), engine::NumberFormat::N0(hud->score->DisplayValue()));
}

// The rare events of a run on the HUD: the shield's look off the multiplier's labels (inactive ones
// too) and the high-score celebration armed on the score, without allocating; a HUD that goes
// before its score takes its celebration back.
TEST_F(HudManagerTest, TheShieldsLookAndTheCelebrationsArmingAllocateNothing) {
  hud->lerpMaterial = "Lerp";
  hud->brainMaterial = "Brain";
  auto* hidden = engine::GameObject::Create("Hidden", hud->multiplier->gameObject());
  auto* hiddenLabel = hidden->AddComponent<engine::TextLabel>();
  hidden->SetActive(false);
  engine::Engine::RunFrames(1);
  hud->RemovePowerup(PickupType::Shield);
  long allocations = 0;
  {
    engine::test_support::CountAllocations count;
    hud->RemovePowerup(PickupType::Shield);
    hud->TriggerHighScoreHype();
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(hud->multiplier->label->material(), "Lerp");
  EXPECT_EQ(hiddenLabel->material(), "Lerp");
  EXPECT_TRUE(hud->score->HasTriggerEvent());
  // Armed by someone else, the roller keeps its threshold when the HUD goes.
  ValueRoller& score = *hud->score;
  ValueRoller& coins = *hud->coins;
  coins.SetTriggerEvent(5, [] {});
  engine::Object::DestroyImmediate(hud);
  EXPECT_FALSE(score.HasTriggerEvent());
  EXPECT_TRUE(coins.HasTriggerEvent());
  score.setValue(1'000);
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(score.label->text(), "1,000");
}

TEST_F(HudManagerTest, AShieldedMultiplierPastTheIntRangeIsHeldAtItsEnds) {
  hud->ShowPartyPoints(1, 2'000'000'000, 2.0f);
  EXPECT_EQ(hud->multiplier->label->text(), "x2147483647");
  hud->ShowPartyPoints(1, -2'000'000'000, 2.0f);
  EXPECT_EQ(hud->multiplier->label->text(), "x-2147483648");
  // A shield multiplier that is not a number shows 0 rather than anything at all.
  pickups.shieldScoreMultiplier = std::numeric_limits<float>::quiet_NaN();
  hud->ShowPartyPoints(1, 0, 1.0f);
  hud->ShowPartyPoints(1, 10, 2.0f);
  EXPECT_EQ(hud->multiplier->label->text(), "x0");
}

TEST_F(HudManagerTest, TheMultiplierPulsesByTheLinesLengthAndRestsBelowTheFirstStep) {
  Throb& throb = *hud->throb;
  struct Case {
    int size;
    float strength, time, wait;
  };
  const Case cases[] = {{0, 0, 0, 0},           {4, 0, 0, 0},           {5, 0.1f, 0.5f, 1.0f},
                        {15, 0.2f, 0.4f, 0.5f}, {25, 0.3f, 0.3f, 0.0f}, {400, 0.3f, 0.3f, 0.0f}};
  for (const Case& c : cases) {
    throb.SetLineSize(c.size);
    EXPECT_FLOAT_EQ(throb.strength(), c.strength) << c.size;
    EXPECT_FLOAT_EQ(throb.time(), c.time) << c.size;
    EXPECT_FLOAT_EQ(throb.waitTime(), c.wait) << c.size;
  }
  // Both ends at one size: the full pulse from that size on, nothing divided by zero.
  throb.max.lineSize = throb.min.lineSize;
  throb.SetLineSize(throb.min.lineSize);
  EXPECT_FLOAT_EQ(throb.strength(), throb.max.strength);

  // A pulse swells to 1 + strength half-way through and is back at 1 at its end; disabled, scale 1.
  throb.SetLineSize(400);
  throb.setEnabled(false);
  throb.setEnabled(true);
  float largest = 0.0f;
  for (int f = 0; f < 18; ++f) {
    engine::Engine::RunFrames(1);
    largest = std::max(largest, throb.transform().localScale().x);
  }
  EXPECT_NEAR(largest, 1.3f, 0.01f);
  throb.setEnabled(false);
  EXPECT_FLOAT_EQ(throb.transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace shamble

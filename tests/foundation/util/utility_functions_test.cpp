/*
 * Exercises the helpers for duration text, rectangle layout, object trees and pausing on a running
 * engine. The layout cases start from a rectangle whose values are unlike the preset results, so
 * an untouched field can be told from a set one. Deletion takes effect only once a frame has run,
 * and the pause case follows the time scale and the audio listener together through pause, resume
 * and engine reset.
 */
#include "foundation/util/utility_functions.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/presentation/audio.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/time/time_scale_manager.h"
#include "tests/support/engine_test.h"

using namespace shamble;
using engine::Engine;
using engine::Vector2;
using Anchor = UtilityFunctions::AnchorPresets;
using Pivot = UtilityFunctions::PivotPresets;

namespace {

class UtilityFunctionsTest : public engine::test_support::EngineTest {
 protected:
  // Anchors of 0.3 and 0.6 and a position of 7 match no fixed preset in the table below, so a
  // preset that failed to write them would be noticed.
  static engine::RectTransform* NewRect() {
    auto* r = engine::GameObject::Create("rect")->AddComponent<engine::RectTransform>();
    r->anchorMin = {0.3f, 0.3f};
    r->anchorMax = {0.6f, 0.6f};
    r->anchoredPosition = {7, 7};
    return r;
  }
  static void ExpectVec(Vector2 a, Vector2 b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
  }
};

// The two largest units decide what is dropped: 3725 is 1h 2m 5s and loses its seconds, while
// 90061 is 86400 + 3600 + 60 + 1 and shows days, hours and minutes. Zero units in the middle stay,
// as in "1h 0m", and a negative time reads as "0s".
TEST_F(UtilityFunctionsTest, DurationTextTakesOneOfFourShapes) {
  const std::pair<int, const char*> cases[] = {
      {0, "0s"},           {59, "59s"},        {60, "1m 0s"},        {61, "1m 1s"},
      {3599, "59m 59s"},   {3600, "1h 0m"},    {3725, "1h 2m"},      {86400, "1d 0h 0m"},
      {90061, "1d 1h 1m"}, {86399, "23h 59m"}, {176461, "2d 1h 1m"}, {-5, "0s"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(UtilityFunctions::FormatSecondsIntoTimeString(t), text) << t;
}

TEST_F(UtilityFunctionsTest, AnchorPresetsSetTheTableAnchorsAfterThePosition) {
  struct Case {
    Anchor preset;
    Vector2 min, max;
  };
  const Case cases[] = {
      {Anchor::TopLeft, {0, 1}, {0, 1}},
      {Anchor::TopCenter, {0.5f, 1}, {0.5f, 1}},
      {Anchor::TopRight, {1, 1}, {1, 1}},
      {Anchor::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
      {Anchor::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {Anchor::MiddleRight, {1, 0.5f}, {1, 0.5f}},
      {Anchor::BottomLeft, {0, 0}, {0, 0}},
      {Anchor::BottonCenter, {0.5f, 0}, {0.5f, 0}},
      {Anchor::BottomRight, {1, 0}, {1, 0}},
      {Anchor::BottomStretch, {0.3f, 0.3f}, {0.6f, 0.6f}},  // anchors unchanged
      {Anchor::VertStretchLeft, {0, 0}, {0, 1}},
      {Anchor::VertStretchRight, {1, 0}, {1, 1}},
      {Anchor::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
      {Anchor::HorStretchTop, {0, 1}, {1, 1}},
      {Anchor::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
      {Anchor::HorStretchBottom, {0, 0}, {1, 0}},
      {Anchor::StretchAll, {0, 0}, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.preset));
    auto* r = NewRect();
    // The position is checked for all presets, including the one that leaves the anchors alone, so
    // it must be set whether or not the anchors change.
    UtilityFunctions::SetAnchor(r, c.preset, 12, -4);
    ExpectVec(r->anchoredPosition, {12, -4});
    ExpectVec(r->anchorMin, c.min);
    ExpectVec(r->anchorMax, c.max);
  }
}

TEST_F(UtilityFunctionsTest, PivotPresetsAndAnUnknownValueChangesNothing) {
  auto* r = NewRect();
  UtilityFunctions::SetPivot(r, Pivot::TopRight);
  ExpectVec(r->pivot, {1, 1});
  UtilityFunctions::SetPivot(r, Pivot::BottomCenter);
  ExpectVec(r->pivot, {0.5f, 0});
  // The pivot must stay at the bottom centre set just before, not fall back to some default.
  UtilityFunctions::SetPivot(r, static_cast<Pivot>(9));
  ExpectVec(r->pivot, {0.5f, 0});
}

TEST_F(UtilityFunctionsTest, WidthAndHeightScaleByTheRectangleSize) {
  auto* r = NewRect();
  r->sizeDelta = {200, 50};
  r->setLocalScale({2, 2, 3});
  UtilityFunctions::SetWidth(r, 100);
  EXPECT_FLOAT_EQ(r->localScale().x, 1);  // 2 / 200 * 100
  // Scaling starts from the current scale, not from 1: x goes from 1 to 1 / 200 * 400 = 2 and y
  // from 2 to 2 / 50 * 25 = 1. The z scale of 3 is left as it was.
  UtilityFunctions::SetExtent(r, {400, 25});
  EXPECT_FLOAT_EQ(r->localScale().x, 2);
  EXPECT_FLOAT_EQ(r->localScale().y, 1);
  EXPECT_FLOAT_EQ(r->localScale().z, 3);
  r->sizeDelta = {0, 0};  // no size: nothing to scale by
  UtilityFunctions::SetHeight(r, 10);
  EXPECT_FLOAT_EQ(r->localScale().y, 1);
}

TEST_F(UtilityFunctionsTest, LayerIsSetOnTheWholeSubtree) {
  auto* root = engine::GameObject::Create("root");
  auto* a = engine::GameObject::Create("a", root);
  auto* b = engine::GameObject::Create("b", a);
  // A second root outside the tree; its layer must stay 0.
  auto* other = engine::GameObject::Create("other");
  UtilityFunctions::SetLayerRecursively(root, 9);
  EXPECT_EQ(root->layer(), 9);
  EXPECT_EQ(a->layer(), 9);
  EXPECT_EQ(b->layer(), 9);
  EXPECT_EQ(other->layer(), 0);
}

TEST_F(UtilityFunctionsTest, ClearAndDeleteRemovesChildrenAtTheEndOfTheFrame) {
  auto* list = engine::GameObject::Create("list");
  engine::Ref<engine::GameObject> listRef = list;
  engine::Ref<engine::GameObject> first = engine::GameObject::Create("1", list);
  engine::GameObject::Create("2", list);
  // This one hangs under the first child, so the list itself has two children, not three.
  engine::GameObject::Create("3", first.get());
  UtilityFunctions::clearAndDelete(list->transform());
  EXPECT_EQ(list->childCount(), 2);  // still counted this frame
  // Running a frame carries out the pending deletions. After it the reference to the first child
  // tests false, while the list itself must survive.
  Engine::Frame(1.0 / 60);
  EXPECT_EQ(list->childCount(), 0);
  EXPECT_FALSE(first);
  EXPECT_TRUE(listRef);
}

TEST_F(UtilityFunctionsTest, GamePauseStopsTheClockAndThePoolsAndRemembersTheScale) {
  // Half speed rather than 1, so that restoring the remembered scale differs from simply setting
  // normal speed.
  engine::Time::setTimeScale(0.5f);
  UtilityFunctions::PauseGame();
  EXPECT_TRUE(UtilityFunctions::IsGamePaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(engine::AudioListener::pause());
  UtilityFunctions::TogglePause();
  EXPECT_FALSE(UtilityFunctions::IsGamePaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(engine::AudioListener::pause());
  UtilityFunctions::TogglePause();
  EXPECT_TRUE(UtilityFunctions::IsGamePaused());
  // Reset is called while the game is still paused, to show that the paused state does not carry
  // over into the next engine run.
  Engine::Reset();
  EXPECT_FALSE(UtilityFunctions::IsGamePaused());
}

}  // namespace

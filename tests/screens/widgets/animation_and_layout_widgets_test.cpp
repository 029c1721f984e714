// The designers' little widgets: the letters' pop-in wave, the squash-and-stretch pulse, the delayed
// fade, page snapping of a scroll view, the tall-screen adaptation and the sprite cut from a sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/presentation/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/texture_image.h"
#include "screens/widgets/animation_widgets.h"
#include "screens/widgets/layout_widgets.h"
#include "screens/widgets/magnetism.h"
#include "screens/widgets/text_animate_in_out.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using Widgets = engine::test_support::EngineTest;

// Each character's height now over its shaped height (bottom-left to top-left).
std::vector<float> Heights(engine::TextLabel& label, const std::vector<engine::Vector3>& shaped) {
  std::vector<float> out;
  for (int k = 0; k < label.characterCount(); ++k) {
    // A character owns four vertices in a row, so character 2 starts at index 8; that corner is
    // its bottom-left and the next one its top-left.
    const std::size_t f = static_cast<std::size_t>(k) * 4;
    const float full = shaped[f + 1].y - shaped[f].y;
    // A character shaped with no height gives -1 instead of a division by zero, so a caller has to
    // leave such characters out of its checks.
    out.push_back(full != 0 ? (label.vertices()[f + 1].y - label.vertices()[f].y) / full : -1.0f);
  }
  return out;
}

TEST_F(Widgets, TextPopsInLetterByLetterAndRestsFlatWhenDisabled) {
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* obj = engine::GameObject::Create("Label", canvas);
  obj->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2{800, 200};
  auto* label = obj->AddComponent<engine::TextLabel>();
  label->setText("AB CD");
  label->setFontSize(60);
  auto* anim = obj->AddComponent<TextAnimateInOut>();
  label->ForceMeshUpdate();
  // Taken as a copy before the first frame, because that frame flattens the letters; a reference
  // would follow the animated mesh and leave no full height to compare with.
  const std::vector<engine::Vector3> shaped = label->vertices();
  engine::Engine::RunFrames(1);  // Start: flat
  // Index 2 is the space in "AB CD" and is skipped in each of these loops.
  for (int k : {0, 1, 3, 4}) EXPECT_NEAR(Heights(*label, shaped)[static_cast<std::size_t>(k)], 0.0f, 1e-5f);
  anim->PlayAnimation();
  engine::Engine::RunFrames(3);
  // The wave: the first letter is ahead of the second.
  const std::vector<float> mid = Heights(*label, shaped);
  EXPECT_GT(mid[0], mid[1]);
  // Five characters make this (5 + 5) * 0.05 + 0.2 = 0.7 s, on top of the three frames already
  // played, after which each letter must stand at its full shaped height.
  engine::Engine::RunSeconds((5 + 5) * 0.05 + 0.2);
  for (int k : {0, 1, 3, 4}) EXPECT_NEAR(Heights(*label, shaped)[static_cast<std::size_t>(k)], 1.0f, 1e-4f);

  anim->PlayAnimation();
  engine::Engine::RunFrames(3);
  // Disabled in mid-wave, the letters must be flat and still be flat a second later, so disabling
  // has to end the running wave as well as reset the mesh.
  anim->setEnabled(false);
  engine::Engine::RunSeconds(1.0);
  for (int k : {0, 1, 3, 4}) EXPECT_NEAR(Heights(*label, shaped)[static_cast<std::size_t>(k)], 0.0f, 1e-5f);

  // This label never gets a text, so starting and playing the animation must cope with having no
  // characters.
  auto* empty = engine::GameObject::Create("Empty", canvas);
  empty->AddComponent<engine::RectTransform>();
  empty->AddComponent<engine::TextLabel>();
  auto* none = empty->AddComponent<TextAnimateInOut>();
  engine::Engine::RunFrames(1);
  none->PlayAnimation();  // nothing to animate, nothing breaks
  engine::Engine::RunFrames(2);
}

TEST_F(Widgets, PulseSwingsTheHeightAroundItsBaseAndTheWidthTheOtherWay) {
  auto* obj = engine::GameObject::Create("Pulse");
  auto* pulse = obj->AddComponent<PulseScale>();
  pulse->delta = 0.1f;
  pulse->speed = 3.0f;
  // Both bounds start far outside the expected swing, so the first frame replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 600; ++i) {
    engine::Engine::RunFrames(1);
    const engine::Vector3 s = obj->transform().localScale();
    lo = std::min(lo, s.y);
    hi = std::max(hi, s.y);
    // The width moves half as far as the height and in the opposite direction: a height of 1.1
    // gives 1 + (1 - 1.1) * 0.5 = 0.95, and a height of 0.9 gives 1.05.
    EXPECT_NEAR(s.x, 1.0f + (1.0f - s.y) * 0.5f, 1e-5f);
  }
  // The extremes are the base of 1 minus and plus delta. Frames only sample the swing and may miss
  // its exact peak, hence the tolerance.
  EXPECT_NEAR(lo, 0.9f, 0.01f);
  EXPECT_NEAR(hi, 1.1f, 0.01f);
  pulse->setEnabled(false);
  // No frame runs in between, so the base scale must be back, exactly, as soon as the component is
  // disabled.
  EXPECT_EQ(obj->transform().localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(Widgets, AFadeBeginsAfterItsDelayAndKeepsItsLastValue) {
  auto* obj = engine::GameObject::Create("Fade");
  auto* helper = obj->AddComponent<Animation_Helper>();
  helper->animType = Animation_Helper::AnimationType::AnimateScale;
  helper->duration = 2.0f;
  helper->startTime = 1.0f;
  helper->newScale = {3, 3, 3};
  engine::Engine::RunSeconds(0.9);
  EXPECT_EQ(obj->transform().localScale().x, 1.0f);
  // That makes 2.1 s in all, so the scale is roughly halfway from 1 to 3.
  engine::Engine::RunSeconds(1.2);  // about 1 s into the fade
  EXPECT_NEAR(obj->transform().localScale().x, 2.0f, 0.1f);
  // By now 4.1 s have passed and the fade ended at about 1 + 2 = 3 s. The last value may fall just
  // short of the target, but it must neither pass it nor spring back to 1.
  engine::Engine::RunSeconds(2.0);
  const float last = obj->transform().localScale().x;
  EXPECT_GT(last, 2.9f);
  EXPECT_LE(last, 3.0f);
}

// A 1000 wide view over 5000 wide content leaves 4000 to scroll, so each of the five pages is
// 1000, or 0.25 of the normalized range, from the next.
class Snapping : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    view = engine::GameObject::Create("View", canvas);
    view->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2{1000, 500};
    auto* content = engine::GameObject::Create("Content", view)->AddComponent<engine::RectTransform>();
    content->sizeDelta = engine::Vector2{5000, 500};
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    magnet = view->AddComponent<Magnetism>();
    magnet->items = 5;
    // The tests read the magnet's points without running a frame of their own, so they have to be
    // built in this one.
    engine::Engine::RunFrames(1);
  }
  // Plays a whole drag without the event system. Position and speed are set between the two calls,
  // so that OnEndDrag already finds the view where it was let go.
  void Release(float at, engine::Vector2 speed = {0, 0}) {
    engine::PointerEventData e;
    magnet->OnDrag(e);
    scroll->setHorizontalNormalizedPosition(at);
    scroll->velocity = speed;
    magnet->OnEndDrag(e);
  }
  engine::GameObject* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  Magnetism* magnet = nullptr;
};

TEST_F(Snapping, AReleaseSnapsToTheNearestPageAndTheEndsStay) {
  // Page i of n lies at i / (n - 1), so five items give steps of 1/4.
  EXPECT_EQ(magnet->points, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  // 0.375 is exactly 0.125 from both 0.25 and 0.5, and floats hold these values without rounding,
  // so the tie is a real one.
  EXPECT_EQ(magnet->FindNearest(0.375f), 1);  // a tie: the lower one
  // 0.6 is 0.1 away from page 0.5 and 0.15 from page 0.75.
  Release(0.6f);
  engine::Engine::RunSeconds(2.0);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
  EXPECT_FALSE(magnet->LerpH);
  // A release right at either end must not start a snap at all.
  for (float end : {0.0f, 1.0f}) {
    Release(end);
    EXPECT_FALSE(magnet->LerpH) << end;
  }
  Release(0.375f);
  EXPECT_FLOAT_EQ(magnet->targetH, 0.25f);
  // A new drag stops the snap at once.
  engine::PointerEventData e;
  magnet->OnDrag(e);
  EXPECT_FALSE(magnet->LerpH);
}

TEST_F(Widgets, TooFewItemsHaveNoPagesAndSnapNowhere) {
  auto* obj = engine::GameObject::Create("View");
  obj->AddComponent<engine::RectTransform>();
  obj->AddComponent<engine::ScrollRect>();
  auto* magnet = obj->AddComponent<Magnetism>();
  // With one item, i / (n - 1) would divide by zero, so the list of points is expected to stay
  // empty.
  magnet->items = 1;
  engine::LogCapture log;
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(magnet->points.empty());
  // -1 means there is no page, so it must not be used as an index into the points.
  EXPECT_EQ(magnet->FindNearest(0.5f), -1);
  engine::PointerEventData e;
  magnet->OnDrag(e);
  magnet->OnEndDrag(e);
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(magnet->LerpH);
}

TEST_F(Widgets, TheNotchResizerActsOnlyOnScreensMoreThanTwiceAsTallAsWide) {
  // 2160 is exactly twice 1080 and must not count; 2340 is about 2.17 times 1080 and does.
  for (const auto& [w, h, copies] : {std::tuple{1080, 2160, false}, std::tuple{1080, 2340, true}}) {
    engine::Engine::Reset();
    engine::Screen::SetResolution(w, h);
    auto* resized = engine::GameObject::Create("Resized");
    auto* r = resized->AddComponent<engine::RectTransform>();
    auto* matched = engine::GameObject::Create("Matched");
    auto* m = matched->AddComponent<engine::RectTransform>();
    m->anchorMin = engine::Vector2{0, 0.1f};
    m->anchorMax = engine::Vector2{1, 0.9f};
    m->anchoredPosition = engine::Vector2{0, -40};
    auto* notch = engine::GameObject::Create("Notch")->AddComponent<NotchResizer>();
    notch->containerToResize = resized;
    notch->containerToMatch = matched;
    engine::Engine::RunFrames(1);
    // One comparison serves both passes: on the taller screen the values must match, on the other
    // they must differ, which works because an untouched rect has neither 0.9 nor -40 there.
    EXPECT_EQ(r->anchorMax.y() == 0.9f, copies) << h;
    EXPECT_EQ(r->anchoredPosition.y() == -40.0f, copies) << h;
  }
}

TEST_F(Widgets, ASpriteSegmentCutsWholeCellsAndRefusesAnEmptyGrid) {
  auto sheet = engine::Texture2D::Create(100, 60);
  auto* obj = engine::GameObject::Create("Icon");
  obj->AddComponent<engine::RectTransform>();
  auto* image = obj->AddComponent<engine::TextureImage>();
  auto* segment = obj->AddComponent<SpriteSegment>();
  segment->texture = sheet;
  segment->grid = {3, 2};
  segment->coord = {2, 1};
  engine::Engine::RunFrames(1);
  ASSERT_NE(image->sprite, nullptr);
  // Cells are whole pixels: 100 / 3 gives 33 and 60 / 2 gives 30, so cell {2, 1} starts at x = 2 *
  // 33 = 66 and y = 1 * 30 = 30. The one column left over on the right belongs to no cell.
  EXPECT_EQ(image->sprite->rect.width, 33);
  EXPECT_EQ(image->sprite->rect.x, 66);
  EXPECT_EQ(image->sprite->rect.y, 30);

  auto* other = engine::GameObject::Create("Other");
  other->AddComponent<engine::RectTransform>();
  auto* none = other->AddComponent<engine::TextureImage>();
  auto* zero = other->AddComponent<SpriteSegment>();
  zero->texture = sheet;
  // Zero columns would mean dividing the sheet's width by zero; the image must stay without a
  // sprite and a warning must be logged.
  zero->grid = {0, 2};
  engine::LogCapture log;
  engine::Engine::RunFrames(1);
  EXPECT_EQ(none->sprite, nullptr);
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace shamble

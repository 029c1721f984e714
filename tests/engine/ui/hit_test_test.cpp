// Which element a touch lands on: sibling order, children over parents, canvas order, and the things
// that let a touch through or swallow it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/hit_targets.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

class HitTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    back = AddImage(canvasObject, "back", {500, 500}, {400, 400});
    front = AddImage(canvasObject, "front", {550, 550}, {200, 200});
  }
  static std::string Top(Vector2 at) {
    Graphic* g = EventSystem::RaycastTop(at);
    return g ? g->gameObject()->name() : "none";
  }
  Image* back = nullptr;
  Image* front = nullptr;
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop) {
  EXPECT_EQ(Top({550, 550}), "front");
  EXPECT_EQ(Top({350, 350}), "back");
  EXPECT_EQ(Top({10, 10}), "none");
  // A child of the back image still sits below the later sibling, but above its own parent.
  AddImage(back->gameObject(), "backChild", {200, 200}, {400, 400});
  EXPECT_EQ(Top({550, 550}), "front");
  EXPECT_EQ(Top({350, 350}), "backChild");
}

TEST_F(HitTest, MovingToTheLastSiblingBringsAnElementOnTop) {
  EXPECT_EQ(Top({550, 550}), "front");
  back->gameObject()->SetAsLastSibling();
  EXPECT_EQ(Top({550, 550}), "back");
  EXPECT_EQ(back->gameObject()->siblingIndex(), 1);
  back->gameObject()->SetAsFirstSibling();
  EXPECT_EQ(Top({550, 550}), "front");
}

TEST_F(HitTest, WhatLetsATouchThrough) {
  struct Case {
    const char* what;
    void (*change)(Image& front);
  };
  const Case cases[] = {
      {"not a hit target", [](Image& f) { f.setRaycastTarget(false); }},
      {"disabled", [](Image& f) { f.setEnabled(false); }},
      {"inactive", [](Image& f) { f.gameObject()->SetActive(false); }},
      {"group not blocking",
       [](Image& f) { f.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      // A rectangle shrunk to nothing covers no point (it used to take every touch on the screen).
      {"scaled to zero",
       [](Image& f) {
         f.gameObject()->transform().setLocalScale({0, 0, 0});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Reset();
    SetUp();
    c.change(*front);
    EXPECT_EQ(Top({550, 550}), "back");
  }
}

TEST_F(HitTest, AnElementScaledToZeroTakesNoTouchAnywhere) {
  front->gameObject()->transform().setLocalScale({0, 0, 0});
  EXPECT_EQ(Top({10, 10}), "none");
  EXPECT_EQ(Top({1000, 1800}), "none");
}

TEST_F(HitTest, MaskClipsTheHitsOfItsChildren) {
  back->gameObject()->AddComponent<Mask>();
  // A child that reaches beyond its masked parent on the left.
  AddImage(back->gameObject(), "overhang", {-50, 200}, {200, 100});
  EXPECT_EQ(Top({320, 500}), "overhang");
  EXPECT_EQ(Top({220, 500}), "none");
}

TEST_F(HitTest, HigherCanvasOrderWinsAndAFullScreenBlockerSwallowsEverything) {
  auto* overlayObject = GameObject::Create("Overlay");
  auto* overlay = overlayObject->AddComponent<Canvas>();
  overlay->sortingOrder = 5;
  auto* blocker = overlayObject->AddComponent<Image>();
  blocker->setColor({0, 0, 0, 0});
  auto* button = front->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  EXPECT_EQ(Top({550, 550}), "Overlay");
  overlay->sortingOrder = -1;  // an order changed later counts too
  EXPECT_EQ(Top({550, 550}), "front");
  overlay->sortingOrder = 5;
  Tap({550, 550});
  EXPECT_EQ(clicks, 0);
  blocker->gameObject()->SetActive(false);
  Tap({550, 550});
  EXPECT_EQ(clicks, 1);
}

// Lets touches through only while it is told to swallow them.
class Gate : public Component, public RaycastFilter {
 public:
  bool swallow = false;
  bool IsRaycastLocationValid(Vector2) override { return swallow; }
};

TEST_F(HitTest, ARaycastFilterDecidesWhenItsTargetTakesHits) {
  auto* overlay = GameObject::Create("overlay", canvasObject);
  overlay->AddComponent<RectTransform>()->Stretch();
  overlay->AddComponent<RaycastTarget>();
  auto* gate = overlay->AddComponent<Gate>();
  EXPECT_EQ(Top({550, 550}), "front");
  gate->swallow = true;
  EXPECT_EQ(Top({550, 550}), "overlay");
}

TEST_F(HitTest, ScaledCanvasMapsScreenPixelsToCanvasUnits) {
  Screen::SetResolution(540, 960);
  Frame();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(Top({275, 275}), "front");
  EXPECT_EQ(Top({550, 550}), "none");
}

}  // namespace
}  // namespace engine::test_support

namespace engine::test_support {
namespace {

// Hides the template's image in its creation step, before the image's own enable step came.
class HidesItsImage : public Component {
 public:
  void Awake() override {
    if (GameObject* image = gameObject()->FindChild("image")) image->SetActive(false);
  }
};

TEST_F(HitTest, AnImageHiddenBeforeItCameToLifeLeavesTheHitTargetsWhenDestroyed) {
  // The hider comes first, so its creation step runs before the image's.
  Templates::Register("HiddenEarly", [](GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<HidesItsImage>();
    auto* image = GameObject::Create("image", &root);
    image->AddComponent<RectTransform>()->sizeDelta = Vector2{400, 400};
    image->AddComponent<Image>()->setRaycastTarget(true);
  });
  const std::size_t before = HitTargets::List().size();
  GameObject* made = Templates::Instantiate("HiddenEarly", canvasObject);
  ASSERT_NE(made, nullptr);
  Graphic* image = made->FindChild("image")->GetComponent<Image>();
  EXPECT_EQ(Top({540, 960}), "none") << "hidden: it takes no hit";
  Object::Destroy(made);
  Frame();
  const auto& list = HitTargets::List();
  EXPECT_EQ(std::count(list.begin(), list.end(), image), 0);
  EXPECT_EQ(list.size(), before);
  EXPECT_EQ(Top({550, 550}), "front");
}

}  // namespace
}  // namespace engine::test_support

// A canvas at the phone's reference size (one canvas unit per screen pixel) and helpers to put
// elements on it and to touch the screen frame by frame.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_test.h"

namespace engine::test_support {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  // A rectangle of `size` with its centre at `centre` (canvas units from the parent's bottom left).
  static RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    auto* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = Vector2(0, 0);
    r->anchorMax = Vector2(0, 0);
    r->sizeDelta = size;
    r->anchoredPosition = centre;
    return r;
  }
  Image* AddImage(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    return Rect(parent, name, centre, size)->gameObject()->AddComponent<Image>();
  }

  static void Frame() { Engine::Frame(1.0 / 60.0); }
  static void Tap(Vector2 at) {
    Input::TouchDown(0, at);
    Frame();
    Input::TouchUp(0, at);
    Frame();
    Frame();
  }

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

// Writes every pointer event it takes into a shared log as "<name>:<event>".
class EventRecorder : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  int lastTouchCount = 0;
  void Note(const char* what, const PointerEventData& e) {
    lastTouchCount = e.touchCount;
    if (log) log->push_back(gameObject()->name() + ":" + what);
  }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin-drag", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end-drag", e); }
};

}  // namespace engine::test_support

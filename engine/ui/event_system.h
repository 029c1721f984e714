// Routes touches to the topmost UI element that takes hits, and sends the pointer events: down, up,
// click, enter, exit, begin-drag, drag and end-drag. A mouse hovering with no button down (desktop)
// sends enter and exit only (pointer id -1); touches are untouched by it. Also keeps the selected
// object.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

class EventSystem {
 public:
  // Screen pixels a pressing finger must move before a drag begins.
  static float dragThreshold();
  static void setDragThreshold(float pixels);

  // The topmost graphic taking a hit at the screen pixel, over every canvas; nullptr for none.
  static Graphic* RaycastTop(Vector2 screenPoint);
  // Whether a screen pixel is over a graphic that takes hits.
  static bool IsOverUI(Vector2 screenPoint);
  // The first object from `obj` up that has an active, enabled component of handler type H.
  template <class H>
  static GameObject* HandlerFor(GameObject* obj);

  static GameObject* selectedGameObject();
  // Deselects the old object and selects the new one (nullptr: none).
  static void SetSelectedGameObject(GameObject* obj);
  // Fingers on the screen this frame.
  static int touchCount();

  // Reads this frame's touches and sends the events (the UI step calls this).
  static void Process();
  // Forgets every pointer and the selection (engine reset).
  static void Clear();
};

namespace detail {
bool HasActiveHandler(const GameObject* obj, bool (*test)(Component*));
}

template <class H>
GameObject* EventSystem::HandlerFor(GameObject* obj) {
  for (GameObject* g = obj; g; g = g->parent())
    if (detail::HasActiveHandler(g, [](Component* c) { return dynamic_cast<H*>(c) != nullptr; })) return g;
  return nullptr;
}

}  // namespace engine

/*
 * Turns the touches and the mouse of a frame into events on UI objects. Process() matches each
 * touch to a pointer slot by finger id and runs Press, Move or Release on it, then updates the
 * hovering mouse. These find the object under a point with RaycastTop, which lays out the UI and
 * picks the topmost graphic that takes the hit. The slots, the hover pointer and the selection
 * live in one shared state, and targets are remembered from the press so that later events reach
 * the same objects.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hit_targets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr int kMaxPointers = 10;
constexpr int kMaxDepth = 64;

// A slot is one finger from its press to its release. `enter` is the object under it, `press` the
// one that gets the up and click, and `drag` the one that gets the drag events.
struct Pointer {
  bool active = false;
  bool seen = false;
  PointerEventData data;
  Ref<GameObject> enter, press, drag;
};

struct State {
  Pointer pointers[kMaxPointers];
  // The mouse over the window with no button down: it moves the enter and exit only. A press of the
  // left button (finger 0) takes over what it is over, and a release over the window gives it back.
  Pointer hover;
  Ref<GameObject> selected;
  float dragThreshold = 10.0f;
  bool hookInstalled = false;
};
State& S() {
  static State s;
  return s;
}

int ChildIndex(const GameObject* parent, const GameObject* child) {
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i) == child) return i;
  return 0;
}

// Sibling indices from the canvas down to the object; returns the depth (-1 off any canvas).
int PathOf(const GameObject* obj, int out[kMaxDepth], const Canvas*& canvas) {
  int rev[kMaxDepth];
  int n = 0;
  canvas = nullptr;
  // The climb collects indices from the object upwards, and the loop after it reverses them. For
  // the third child of the canvas's first child, `rev` is {2, 0} and `out` is {0, 2}.
  for (const GameObject* g = obj; g; g = g->parent()) {
    if (auto* c = g->GetComponent<Canvas>()) {
      canvas = c;
      break;
    }
    if (!g->parent()) break;
    if (n < kMaxDepth) rev[n++] = ChildIndex(g->parent(), g);
  }
  for (int i = 0; i < n; ++i) out[i] = rev[n - 1 - i];
  return n;
}

// Position in the sorted canvas list, so a higher number lies on top; -1 for a canvas not in it.
int CanvasRank(const Canvas* c) {
  const auto& all = Canvas::All();
  auto it = std::find(all.begin(), all.end(), c);
  return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

// Whether a draws (and takes hits) above b.
bool Above(const Graphic* a, const Graphic* b) {
  int pa[kMaxDepth], pb[kMaxDepth];
  const Canvas *ca = nullptr, *cb = nullptr;
  int na = PathOf(a->gameObject(), pa, ca), nb = PathOf(b->gameObject(), pb, cb);
  if (ca != cb) return CanvasRank(ca) > CanvasRank(cb);
  // The first differing index decides, whatever the depths: {0, 2} lies above {0, 1, 5} because 2
  // > 1.
  for (int i = 0; i < std::min(na, nb); ++i)
    if (pa[i] != pb[i]) return pa[i] > pb[i];
  if (na != nb) return na > nb;  // a child draws over its parent
  // Two graphics on one object: the later component draws last.
  for (auto& c : a->gameObject()->components()) {
    // Components are visited in order, so meeting `a` first means `b` comes later and draws over
    // it.
    if (c.get() == a) return false;
    if (c.get() == b) return true;
  }
  return false;
}

bool Usable(Component* c) {
  return !c->destroyPending() && c->isActiveAndEnabled();
}

// Calls `fn` on every active, enabled component of `obj` that takes the event H.
template <class H, class F>
void ExecuteOn(GameObject* obj, const char* what, F&& fn) {
  if (!obj) return;
  // Indexed, with the size read again on each turn, because a handler may add components to the
  // object while the loop runs.
  for (size_t i = 0; i < obj->components().size(); ++i) {
    Component* c = obj->components()[i].get();
    if (!Usable(c)) continue;
    if (auto* h = dynamic_cast<H*>(c)) Engine::Guard(what, [&] { fn(*h); });
  }
}

bool InChain(const GameObject* chainStart, const GameObject* obj) {
  for (const GameObject* g = chainStart; g; g = g->parent())
    if (g == obj) return true;
  return false;
}

// Sends exits from the old object upwards and enters from the new one upwards, each stopping at
// the first ancestor both share. Moving from one button of a panel to another exits the first and
// enters the second, and the panel hears nothing.
void MoveEnter(Pointer& p, GameObject* now) {
  GameObject* old = p.enter.get();
  if (old == now) return;
  p.data.pointerEnter = now;
  for (GameObject* g = old; g && !InChain(now, g); g = g->parent())
    ExecuteOn<PointerExitHandler>(g, "OnPointerExit",
                                  [&](PointerExitHandler& h) { h.OnPointerExit(p.data); });
  p.enter = now;
  for (GameObject* g = now; g && !InChain(old, g); g = g->parent())
    ExecuteOn<PointerEnterHandler>(g, "OnPointerEnter",
                                   [&](PointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

GameObject* HitObject(Vector2 at) {
  Graphic* g = EventSystem::RaycastTop(at);
  return g ? g->gameObject() : nullptr;
}

void Press(Pointer& p, const Touch& t) {
  // Starts from fresh data, so nothing of the slot's previous finger, such as its click count,
  // carries over.
  p.data = PointerEventData{};
  p.data.pointerId = t.fingerId;
  p.data.position = p.data.pressPosition = t.position;
  p.data.eligibleForClick = true;
  p.data.touchCount = Input::touchCount();
  GameObject* hit = HitObject(t.position);
  // Only finger 0 stands for the mouse. Emptying the hover pointer leaves one owner of the entered
  // object, so its exit is sent once.
  if (Pointer& h = S().hover; t.fingerId == 0 && h.enter) {
    // The mouse was hovering: the press starts over what it was over (no second enter).
    p.enter = h.enter;
    h.enter = nullptr;
    h.data.pointerEnter = nullptr;
  }
  MoveEnter(p, hit);
  GameObject* press = EventSystem::HandlerFor<PointerDownHandler>(hit);
  ExecuteOn<PointerDownHandler>(press, "OnPointerDown",
                                [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
  // An object that handles clicks but not presses still becomes the press target and can be
  // clicked.
  if (!press) press = EventSystem::HandlerFor<PointerClickHandler>(hit);
  p.press = press;
  p.data.pointerPress = press;
  GameObject* drag = EventSystem::HandlerFor<DragHandler>(hit);
  if (!drag) drag = EventSystem::HandlerFor<BeginDragHandler>(hit);
  p.drag = drag;
  p.data.pointerDrag = drag;
  // A press on something that cannot be selected clears the selection.
  GameObject* select = EventSystem::HandlerFor<SelectHandler>(hit);
  if (select != EventSystem::selectedGameObject()) EventSystem::SetSelectedGameObject(select);
}

void Move(Pointer& p, const Touch& t) {
  p.data.delta = t.position - p.data.position;
  p.data.position = t.position;
  p.data.touchCount = Input::touchCount();
  // A resting finger skips the search for the object below it, so a UI that moves under it causes
  // no enter or exit until the finger moves.
  if (p.data.delta.x != 0 || p.data.delta.y != 0) MoveEnter(p, HitObject(t.position));
  GameObject* drag = p.drag.get();
  if (!drag) return;
  // Measured from the press point, not from the last step. With the threshold of 10, a finger from
  // (100, 100) to (106, 108) has moved exactly 10 and starts the drag.
  if (!p.data.dragging &&
      (p.data.position - p.data.pressPosition).magnitude() >= EventSystem::dragThreshold()) {
    p.data.dragging = true;
    ExecuteOn<BeginDragHandler>(drag, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(p.data); });
    // Dragging something other than what was pressed takes the press away (no click).
    if (GameObject* press = p.press.get(); press && press != drag) {
      ExecuteOn<PointerUpHandler>(press, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
      p.data.eligibleForClick = false;
      p.press = nullptr;
      p.data.pointerPress = nullptr;
    }
  }
  // Not an else: the step that begins a drag also sends its first OnDrag when the finger moved in
  // it.
  if (p.data.dragging && (p.data.delta.x != 0 || p.data.delta.y != 0))
    ExecuteOn<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(p.data); });
}

// The order is up, click, end of drag, then exit. The targets are cleared only after the handlers
// that need them have run.
void Release(Pointer& p, bool canceled) {
  p.data.touchCount = Input::touchCount();
  GameObject* press = p.press.get();
  ExecuteOn<PointerUpHandler>(press, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
  GameObject* over = canceled ? nullptr : HitObject(p.data.position);
  // A click needs the object found under the lifted finger to be the pressed one, so sliding off a
  // button before lifting cancels it. A canceled touch has nothing under it and never clicks.
  if (press && p.data.eligibleForClick && press == EventSystem::HandlerFor<PointerClickHandler>(over)) {
    ++p.data.clickCount;
    ExecuteOn<PointerClickHandler>(press, "OnPointerClick",
                                   [&](PointerClickHandler& h) { h.OnPointerClick(p.data); });
  }
  if (GameObject* drag = p.drag.get(); drag && p.data.dragging)
    ExecuteOn<EndDragHandler>(drag, "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(p.data); });
  p.data.dragging = false;
  p.press = nullptr;
  p.drag = nullptr;
  p.data.pointerPress = p.data.pointerDrag = nullptr;
  // Hands the entered object back to the hover pointer without events; any other finger, or a
  // canceled one, exits what it was over.
  if (Pointer& h = S().hover; p.data.pointerId == 0 && !canceled && Input::mousePresent()) {
    // A mouse button lifted over the window: the pointer stays where it is and hovers on.
    h.enter = p.enter;
    h.data.pointerEnter = p.enter.get();
    h.data.position = p.data.position;
    p.enter = nullptr;
  } else {
    MoveEnter(p, nullptr);
  }
  // Cleared last, so the slot cannot be given to another finger while handlers still run.
  p.active = false;
}

// The hover pointer follows the mouse while no press holds finger 0; off the window it exits.
void Hover(Pointer& h, bool pressing) {
  // The pressing finger owns enter and exit meanwhile; following the mouse here as well would send
  // them twice.
  if (pressing) return;
  if (!Input::mousePresent()) {
    MoveEnter(h, nullptr);
    return;
  }
  const Vector2 at = Input::mousePosition();
  h.data.pointerId = -1;
  h.data.delta = at - h.data.position;
  h.data.position = at;
  h.data.touchCount = Input::touchCount();
  MoveEnter(h, HitObject(at));
}

// Null when the finger has no slot and `create` is false, or when all ten slots are taken;
// Process() then skips that touch.
Pointer* Find(int id, bool create) {
  auto& s = S();
  for (auto& p : s.pointers)
    if (p.active && p.data.pointerId == id) return &p;
  if (!create) return nullptr;
  for (auto& p : s.pointers)
    if (!p.active) {
      p.active = true;
      p.data.pointerId = id;
      return &p;
    }
  return nullptr;
}
}  // namespace

bool detail::HasActiveHandler(const GameObject* obj, bool (*test)(Component*)) {
  for (auto& c : obj->components())
    if (Usable(c.get()) && test(c.get())) return true;
  return false;
}

float EventSystem::dragThreshold() {
  return S().dragThreshold;
}
void EventSystem::setDragThreshold(float pixels) {
  S().dragThreshold = std::max(0.0f, pixels);
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) {
  // Positions must be up to date before the hit tests, which may come between frames' layouts.
  UiSystem::Layout();
  Graphic* best = nullptr;
  for (Graphic* g : HitTargets::List()) {
    if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
    if (!g->TakesHitAt(screenPoint)) continue;
    // Keeps the best so far in one pass; the order is worked out only for graphics that take the
    // hit.
    if (!best || Above(g, best)) best = g;
  }
  return best;
}

bool EventSystem::IsOverUI(Vector2 screenPoint) {
  return RaycastTop(screenPoint) != nullptr;
}

GameObject* EventSystem::selectedGameObject() {
  return S().selected.get();
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
  auto& s = S();
  GameObject* old = s.selected.get();
  if (old == obj) return;
  // Stored before the handlers run, so one that asks for the selection already sees the new
  // object.
  s.selected = obj;
  ExecuteOn<DeselectHandler>(old, "OnDeselect", [](DeselectHandler& h) { h.OnDeselect(); });
  ExecuteOn<SelectHandler>(obj, "OnSelect", [](SelectHandler& h) { h.OnSelect(); });
}

int EventSystem::touchCount() {
  return Input::touchCount();
}

void EventSystem::Process() {
  auto& s = S();
  if (!s.hookInstalled) {
    s.hookInstalled = true;
    Input::SetPointerOverUIHook([](int, Vector2 at) { return EventSystem::IsOverUI(at); });
  }
  const int n = Input::touchCount();
  // An entered hover object counts as work even after the mouse has left, because its exit must
  // still be sent.
  bool any = n > 0 || Input::mousePresent() || s.hover.enter;
  for (auto& p : s.pointers) {
    p.seen = false;
    any = any || p.active;
  }
  if (!any) return;
  for (int i = 0; i < n; ++i) {
    Touch t = Input::GetTouch(i);
    // Only a touch that begins may take a slot. One first seen in mid-gesture, for example after
    // Clear(), is ignored until it lifts.
    Pointer* p = Find(t.fingerId, t.phase == TouchPhase::Began);
    if (!p) continue;
    p->seen = true;
    switch (t.phase) {
      case TouchPhase::Began:
        Press(*p, t);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(*p, t);
        break;
      case TouchPhase::Ended:
        // Moves first, so the release and its click test use the final position.
        Move(*p, t);
        Release(*p, false);
        break;
      case TouchPhase::Canceled:
        Release(*p, true);
        break;
    }
  }
  // A finger that vanished without an end (input cleared) is released where it was.
  for (auto& p : s.pointers)
    if (p.active && !p.seen) Release(p, true);
  // Runs after the touches, so a press that started in this step already blocks hovering and one
  // that ended no longer does.
  Hover(s.hover, Find(0, false) != nullptr);
}

// Drops all pointers and the selection without sending exit, up or deselect events. The hook flag
// is cleared too, so the next Process() installs the hook again.
void EventSystem::Clear() {
  auto& s = S();
  for (auto& p : s.pointers) p = Pointer{};
  s.hover = Pointer{};
  s.selected = nullptr;
  s.hookInstalled = false;
}

}  // namespace engine

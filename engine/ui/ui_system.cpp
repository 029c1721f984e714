#include "engine/ui/ui_system.h"

#include <algorithm>
#include <array>
#include <functional>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_lookup.h"

namespace engine {

namespace {
struct State {
  bool installed = false;
  bool dirty = true;  // everything
  std::vector<Ref<GameObject>> marked;
  std::vector<std::pair<int, GameObject*>> work;
  bool inLayout = false;
  long passes = 0;
  int screenW = 0, screenH = 0;
};
State& S() {
  static State s = [] {
    State st;
    st.marked.reserve(512);
    st.work.reserve(512);
    return st;
  }();
  return s;
}

int Depth(const GameObject* g) {
  int d = 0;
  for (; g; g = g->parent()) ++d;
  return d;
}

// Whether a component's type takes part in the layout (a label, a group or a fitter), asked of each
// type once: most components of a laid-out object take no part, and three failed casts per component
// per pass cost more than the pass.
bool TakesPartInLayout(const Component* comp) {
  // An open table of the types seen, by the address of their type information (no allocation).
  struct Entry {
    const std::type_info* type = nullptr;
    bool takesPart = false;
  };
  static std::array<Entry, 1024> known{};
  const std::type_info* type = &typeid(*comp);
  const std::size_t start = std::hash<const void*>{}(type) % known.size();
  for (std::size_t i = 0; i < 16; ++i) {
    Entry& e = known[(start + i) % known.size()];
    if (e.type == type) return e.takesPart;
    if (!e.type) {
      e.type = type;
      e.takesPart = dynamic_cast<const TextLabel*>(comp) || dynamic_cast<const LayoutGroup*>(comp) ||
                    dynamic_cast<const ContentSizeFitter*>(comp);
      return e.takesPart;
    }
  }
  // A crowded neighbourhood: asked each time.
  return dynamic_cast<const TextLabel*>(comp) || dynamic_cast<const LayoutGroup*>(comp) ||
         dynamic_cast<const ContentSizeFitter*>(comp);
}

// One object: labels and groups compute what they need, groups place their children, fitters size
// the object.
void LayoutNode(GameObject& obj) {
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  for (auto& c : obj.components()) {
    Component* comp = c.get();
    if (comp->destroyPending() || !comp->enabled()) continue;
    if (!TakesPartInLayout(comp)) continue;
    if (auto* label = dynamic_cast<TextLabel*>(comp)) {
      label->ShapeIfNeeded();
    } else if (auto* g = dynamic_cast<LayoutGroup*>(comp)) {
      group = g;
    } else if (auto* f = dynamic_cast<ContentSizeFitter*>(comp)) {
      fitter = f;
    }
  }
  if (group) {
    group->CalculateLayoutInputHorizontal();
    group->CalculateLayoutInputVertical();
  }
  if (fitter) fitter->Apply();
  if (group) group->Arrange();
  // A label whose rectangle the fitter or a group just changed shapes for its new size.
  for (auto& c : obj.components())
    if (TakesPartInLayout(c.get()))
      if (auto* label = dynamic_cast<TextLabel*>(c.get()))
        if (label->enabled()) label->ShapeIfNeeded();
}

// A scripted tap's target: the centre of the element's rectangle as laid out now.
bool LocateElement(const std::string& path, Vector2& centre, std::string& why) {
  GameObject* obj = UiLookup::FindUnderCanvas(path);
  if (!obj) return why = "no interface element at that path", false;
  if (!obj->activeInHierarchy()) return why = "the element is not active", false;
  const RectTransform* r = obj->GetComponent<RectTransform>();
  if (!r) return why = "the element has no rectangle", false;
  UiSystem::Layout();
  Vector2 q[4];
  r->GetScreenCorners(q);
  centre = (q[0] + q[2]) * 0.5f;
  return true;
}

// Children first.
void LayoutTree(GameObject& obj) {
  if (!obj.activeSelf()) return;
  for (int i = 0; i < obj.childCount(); ++i)
    if (GameObject* c = obj.GetChild(i)) LayoutTree(*c);
  LayoutNode(obj);
}
}  // namespace

void UiSystem::EnsureInstalled() {
  auto& s = S();
  if (s.installed) return;
  s.installed = true;
  Engine::SetUiStep(&UiSystem::Step);
  Input::SetElementLocator(&LocateElement);
  GameObject::siblingsReordered = [](GameObject* parent) {
    if (parent) MarkDirty(parent, true);
  };
  Engine::resetting().Add([] {
    EventSystem::Clear();
    Tween::Clear();
    S().dirty = true;
    S().marked.clear();
  });
}

void UiSystem::Step() {
  EventSystem::Process();
  Tween::Step();
  Layout();
}

void UiSystem::Layout() {
  auto& s = S();
  if (s.screenW != Screen::width() || s.screenH != Screen::height()) {
    s.screenW = Screen::width();
    s.screenH = Screen::height();
    for (Canvas* c : Canvas::All()) {
      float k = c->scaleFactor();
      if (c->rect()) c->rect()->sizeDelta = Vector2(s.screenW / k, s.screenH / k);
    }
    s.dirty = true;
  }
  if ((!s.dirty && s.marked.empty()) || s.inLayout) return;
  s.inLayout = true;
  ++s.passes;
  if (s.dirty) {
    // Two rounds settle a fitter whose content is itself fitted.
    for (int round = 0; round < 2; ++round) {
      s.dirty = false;
      s.marked.clear();
      for (Canvas* c : Canvas::All())
        if (c->isPresent()) LayoutTree(*c->gameObject());
      if (!s.dirty) break;
    }
    s.dirty = false;
  }
  // What was marked, deepest first; what that changes is marked again and settles in a few rounds.
  for (int round = 0; round < 8 && !s.marked.empty(); ++round) {
    s.work.clear();
    for (auto& m : s.marked)
      if (GameObject* g = m.get(); g && g->activeInHierarchy()) s.work.emplace_back(Depth(g), g);
    s.marked.clear();
    std::sort(s.work.begin(), s.work.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    GameObject* last = nullptr;
    for (auto& w : s.work) {
      if (w.second == last) continue;
      last = w.second;
      LayoutNode(*w.second);
    }
  }
  s.marked.clear();
  s.inLayout = false;
}

void UiSystem::MarkLayoutDirty() {
  S().dirty = true;
}

void UiSystem::MarkDirty(GameObject* obj, bool sizing) {
  auto& s = S();
  if (s.dirty && !s.inLayout) return;  // everything is due anyway
  auto mark = [&](GameObject* g) {
    if (!g) return;
    size_t n = s.marked.size();
    for (size_t i = n > 8 ? n - 8 : 0; i < n; ++i)
      if (s.marked[i].get() == g) return;
    s.marked.emplace_back(g);
  };
  mark(obj);
  mark(obj->parent());
  if (sizing)
    for (int i = 0; i < obj->childCount(); ++i) mark(obj->GetChild(i));
}
bool UiSystem::layoutDirty() {
  return S().dirty;
}
long UiSystem::layoutPasses() {
  return S().passes;
}

}  // namespace engine

#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/presentation/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

namespace engine {

namespace {
struct State {
  bool installed = false;
  bool dirty = true;
  bool inLayout = false;
  long passes = 0;
  int screenW = 0, screenH = 0;
};
State& S() {
  static State s;
  return s;
}

// Children first: labels and groups compute what they need, groups place their children, fitters
// size their object.
void LayoutTree(GameObject& obj) {
  if (!obj.activeSelf()) return;
  for (int i = 0; i < obj.childCount(); ++i) LayoutTree(*obj.GetChild(i));
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  for (auto& c : obj.components()) {
    Component* comp = c.get();
    if (comp->destroyPending() || !comp->enabled()) continue;
    if (auto* label = dynamic_cast<TextLabel*>(comp)) {
      label->ForceMeshUpdate();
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
    if (auto* label = dynamic_cast<TextLabel*>(c.get()))
      if (label->enabled() && label->needsShaping()) label->ForceMeshUpdate();
}
}  // namespace

void UiSystem::EnsureInstalled() {
  auto& s = S();
  if (s.installed) return;
  s.installed = true;
  Engine::SetUiStep(&UiSystem::Step);
  Engine::resetting().Add([] {
    EventSystem::Clear();
    Tween::Clear();
    S().dirty = true;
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
  if (!s.dirty || s.inLayout) return;
  s.inLayout = true;
  ++s.passes;
  // Two rounds settle a fitter whose content is itself fitted.
  for (int round = 0; round < 2; ++round) {
    s.dirty = false;
    for (Canvas* c : Canvas::All())
      if (Object::IsAlive(c) && c->gameObject()) LayoutTree(*c->gameObject());
    if (!s.dirty) break;
  }
  s.dirty = false;
  s.inLayout = false;
}

void UiSystem::MarkLayoutDirty() { S().dirty = true; }
bool UiSystem::layoutDirty() { return S().dirty; }
long UiSystem::layoutPasses() { return S().passes; }

}  // namespace engine

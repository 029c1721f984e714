/*
 * Builds interface slots that show a posed model, singly or as a row. The row builder creates its
 * child objects and passes each one through the single-slot builder, which attaches the model view
 * and the poser. Slots share one animator controller, so they differ by pose number, scale and
 * view height.
 */
#include "app/poser_templates.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/layer_mask.h"
#include "engine/presentation/animator.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/rect_transform.h"
#include "menus/posing/zombie_poser.h"
#include "menus/posing/zombie_treasure_view.h"

namespace shamble {

namespace {

// The poses of a slot: standing (0), dancing (1) and waving (2), chosen once by the int "pose".
engine::AnimatorControllerPtr PoseController() {
  // Built on the first call and kept until the program ends, so a later change to its states would
  // reach each slot that uses it.
  static const engine::AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "ZombiePoses";
    c->parameters.push_back({"pose", engine::AnimatorControllerParameterType::Int});
    engine::AnimatorLayerDesc layer;
    layer.states.push_back({"Stand", 1.0f, true});
    layer.states.push_back({"Dance", 0.8f, true});
    layer.states.push_back({"Wave", 1.2f, true});
    layer.defaultState = "Stand";
    // Both transitions leave Stand and none leads back: 1 goes to Dance, 2 to Wave, and another
    // value stays in Stand.
    for (auto [to, value] : {std::pair{"Dance", 1.0f}, std::pair{"Wave", 2.0f}})
      layer.transitions.push_back(
          {"Stand", to, {engine::AnimatorCondition(engine::AnimatorConditionMode::Equals, "pose", value)}});
    c->layers.push_back(std::move(layer));
    return engine::AnimatorControllerPtr(c);
  }();
  return shared;
}

}  // namespace

// Components already on the slot are reused, so a repeated call overwrites the settings instead of
// adding a second view or poser.
ZombiePoser* MakePoserSlot(engine::GameObject& slot, int pose, float scale, float viewHeight) {
  auto* view = slot.GetComponent<engine::ModelSlot>();
  if (!view) view = slot.AddComponent<engine::ModelSlot>();
  view->cullingMask = engine::LayerMask::GetMask("ZombieUI");
  view->viewHeight = viewHeight;
  auto* poser = slot.GetComponent<ZombiePoser>();
  if (!poser) poser = slot.AddComponent<ZombiePoser>();
  poser->controller = PoseController();
  poser->pose = pose;
  poser->scale = scale;
  return poser;
}

ZombieTreasureView* MakeTreasureView(engine::GameObject& parent, const std::string& name, float y,
                                     float width, float height, int slots) {
  auto* row = engine::GameObject::Create(name, &parent);
  auto* r = row->AddComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = engine::Vector2{0.5f, 0.5f};
  r->anchoredPosition = engine::Vector2{0, y};
  r->sizeDelta = engine::Vector2{width, height};
  auto* view = row->AddComponent<ZombieTreasureView>();
  view->scaleSingleZombie = true;
  const float step = width / static_cast<float>(slots);
  for (int i = 0; i < slots; ++i) {
    auto* slot = engine::GameObject::Create("Slot" + std::to_string(i), row);
    auto* s = slot->AddComponent<engine::RectTransform>();
    s->anchorMin = s->anchorMax = engine::Vector2{0.5f, 0.5f};
    // Centres of equal cells, measured from the row's middle: width 600 with 3 slots gives a step
    // of 200 and centres at -200, 0 and 200.
    s->anchoredPosition = engine::Vector2{-0.5f * width + step * (i + 0.5f), 0};
    s->sizeDelta = engine::Vector2{step, height};
    // A single hunter shows at 120: 1.6 times the row's 75, still inside the slot's view.
    MakePoserSlot(*slot, 1, 75.0f, 200.0f);
    // Stored left to right, so index 0 is the leftmost slot.
    view->zombies.push_back(slot);
  }
  return view;
}

}  // namespace shamble

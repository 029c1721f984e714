// A small interface for the window's drawing tests, on a 200 x 200 screen: a blue panel, a red figure
// in a model slot (with a green part on a layer the slot does not draw), a yellow panel after the slot
// and a white one on a canvas in front of it.
#pragma once
#include <string>

#include "engine/core/layer_mask.h"
#include "engine/presentation/renderer.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/ui.h"

namespace engine::test_support {

struct SlotScene {
  static RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    auto* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = Vector2(0, 0);
    r->anchorMax = Vector2(0, 0);
    r->sizeDelta = size;
    r->anchoredPosition = centre;
    return r;
  }

  explicit SlotScene(GameObject* canvasObject) {
    const int zombieUi = LayerMask::NameToLayer("ZombieUI");
    auto* back = Rect(canvasObject, "Back", {100, 100}, {160, 160})->gameObject()->AddComponent<Image>();
    back->setColor({0, 0, 1, 1});
    auto* slotObj = Rect(canvasObject, "Slot", {100, 100}, {100, 160})->gameObject();
    slot = slotObj->AddComponent<ModelSlot>();
    slot->cullingMask = LayerMask::GetMask("ZombieUI");
    model = GameObject::Create("Zombie");
    model->setLayer(zombieUi);
    auto red = Material::Create("red");
    red->SetColor("_Color", {1, 0, 0, 1});
    model->AddComponent<MeshRenderer>()->setSharedMaterial(red);
    auto* hidden = GameObject::Create("World", model);
    hidden->transform().setLocalPosition({0.6f, 0, 0});
    auto green = Material::Create("green");
    green->SetColor("_Color", {0, 1, 0, 1});
    hidden->AddComponent<MeshRenderer>()->setSharedMaterial(green);
    slot->Hold(model);
    Rect(canvasObject, "Front", {85, 60}, {20, 20})
        ->gameObject()
        ->AddComponent<Image>()
        ->setColor({1, 1, 0, 1});
    auto* over = GameObject::Create("OverCanvas");
    over->AddComponent<Canvas>()->sortingOrder = 5;
    over->GetComponent<Canvas>()->referenceResolution = {200, 200};
    Rect(over, "Over", {100, 133}, {10, 10})->gameObject()->AddComponent<Image>()->setColor({1, 1, 1, 1});
  }
  ModelSlot* slot = nullptr;
  GameObject* model = nullptr;
};

}  // namespace engine::test_support

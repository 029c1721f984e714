// Alpha, interactability and hit blocking for a whole UI subtree (fading panels, popups that
// ignore touches while they animate).
#pragma once
#include "engine/core/object.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  // Multiplies the alpha of everything drawn below.
  float alpha = 1.0f;
  // False: buttons below do not react.
  bool interactable = true;
  // False: nothing below takes pointer hits.
  bool blocksRaycasts = true;
  // True: groups further up do not count for this subtree.
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups on `obj` and above.
  static float AlphaAt(const GameObject* obj);
  // Whether the enabled groups on `obj` and above let it be pressed / hit.
  static bool InteractableAt(const GameObject* obj);
  static bool BlocksRaycastsAt(const GameObject* obj);

  // Copying a live object (Templates::Instantiate): the same alpha and flags.
  Component* CloneTo(GameObject& copy) const override;
};

// What an object's own enabled groups and mask do as a painter walks down a canvas: the alpha for it
// and below (from the alpha above), whether it clips what lies below to its rectangle (a mask on an
// object with a RectTransform), and whether its own graphics are drawn.
struct CanvasNodeLook {
  float alpha = 1.0f;
  bool masks = false;
  bool drawOwn = true;
};
CanvasNodeLook LookOfCanvasNode(const GameObject& obj, float alphaAbove);

}  // namespace engine

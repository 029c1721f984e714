/*
 * Input and motion are kept apart: the drag handlers only write the wanted rotation, and the frame
 * update eases the model towards it. A press sets a flag that a drag clears, so the click handler
 * can tell a tap from the end of a spin.
 */
#include "screens/widgets/rotate_zombie.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/presentation/camera.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/game_manager.h"

namespace shamble {

bool RotateZombie::HasTarget() const {
  // The all-zero quaternion is no rotation at all: turning towards it is undefined.
  return engine::Quaternion::Dot(targetRotation, targetRotation) > 1e-12f;
}

void RotateZombie::OnPointerDown(engine::PointerEventData&) {
  doCallback = true;
}

void RotateZombie::OnDrag(engine::PointerEventData& e) {
  doCallback = false;
  engine::GameObject* t = target.get();
  if (!t) return;
  auto* rect = GetComponent<engine::RectTransform>();
  const float width = rect ? rect->rectWidth() : 0.0f;
  // An element 540 wide on a 1080 wide screen turns the model 0.5 degrees per unit dragged, so a
  // delta of 10 gives -5 degrees.
  const float degrees = -(width / static_cast<float>(engine::Screen::width())) * e.delta.x;
  // Later drag steps build on the wanted rotation, as the model itself lags behind and would lose
  // part of the turn.
  const engine::Quaternion from = HasTarget() ? targetRotation : t->transform().localRotation();
  targetRotation = (engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * from).normalized();
}

void RotateZombie::OnEndDrag(engine::PointerEventData& e) {
  if (e.touchCount > 1) return;
  targetRotation = engine::Quaternion::identity();
}

void RotateZombie::OnPointerClick(engine::PointerEventData&) {
  if (!doCallback || screenLink.empty()) return;
  doCallback = false;
  if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed(screenLink);
}

void RotateZombie::Update() {
  engine::GameObject* t = target.get();
  if (!t || !HasTarget()) return;
  // The cap makes a long frame land on the target instead of passing it; speed 5 with a 0.02 s
  // frame covers a tenth of the remaining way.
  const float share = std::min(1.0f, speed * engine::Time::unscaledDeltaTime());
  t->transform().setLocalRotation(
      engine::Quaternion::Slerp(t->transform().localRotation(), targetRotation, share));
}

engine::Component* RotateZombie::CloneTo(engine::GameObject& copy) const {
  auto* r = copy.AddComponent<RotateZombie>();
  r->target = target;
  r->speed = speed;
  r->screenLink = screenLink;
  r->targetRotation = targetRotation;
  return r;
}

void RotateZombie::RemapClonedReferences(const engine::CloneMap& map) {
  target = map.Map(target);
}

}  // namespace shamble

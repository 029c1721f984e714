/*
 * Enabling snapshots the start positions and zeroes the phase; each frame one phase sets the
 * height of the bobbed objects and one rotation step turns the spun ones; disabling writes the
 * snapshots back.
 */
#include "field/ambient/bob_up_down_all_pickups.h"

#include "engine/core/time.h"
#include "foundation/util/fast_sine.h"

namespace shamble {

void BobUpDownAllPickups::OnEnable() {
  startPos.clear();
  startPos.reserve(bobMe.size());
  // An empty reference still gets a zero entry, so index k means the same object in both lists.
  for (auto& o : bobMe) startPos.push_back(o ? o->transform().localPosition() : engine::Vector3{});
  counter = 0.0f;
}

void BobUpDownAllPickups::Update() {
  elapsedTime = engine::Time::deltaTime();
  counter += elapsedTime * bobSpeed;
  if (counter > fast_sine::kPi) counter -= fast_sine::kTwoPi;
  sinePos = bobDelta * SineLP::Sin(counter);
  spinAmount = spinSpeed * elapsedTime;
  for (std::size_t k = 0; k < bobMe.size() && k < startPos.size(); ++k) {
    engine::GameObject* o = bobMe[k].get();
    if (!o) continue;
    engine::Vector3 p = o->transform().localPosition();
    // Only y comes from the snapshot; x and z are read live, so sideways moves by others survive
    // until OnDisable.
    o->transform().setLocalPosition({p.x, startPos[k].y + sinePos, p.z});
  }
  const engine::Quaternion spin = engine::Quaternion::AngleAxis(spinAmount, spinAxis);
  for (auto& ref : spinMe)
    if (engine::GameObject* o = ref.get())
      o->transform().setLocalRotation(o->transform().localRotation() * spin);
}

void BobUpDownAllPickups::OnDisable() {
  for (std::size_t k = 0; k < bobMe.size() && k < startPos.size(); ++k)
    if (engine::GameObject* o = bobMe[k].get()) o->transform().setLocalPosition(startPos[k]);
  counter = 0.0f;
}

}  // namespace shamble

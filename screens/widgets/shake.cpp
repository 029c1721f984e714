/*
 * Each frame places the element afresh from its kept start position plus a noise offset, so
 * offsets never add up.
 */
#include "screens/widgets/shake.h"

#include "engine/core/time.h"
#include "engine/services/noise.h"
#include "engine/ui/rect_transform.h"

namespace shamble {

void Shake::Start() {
  if (auto* r = GetComponent<engine::RectTransform>()) start_ = r->anchoredPosition;
  started_ = true;
}

void Shake::Update() {
  auto* r = GetComponent<engine::RectTransform>();
  if (!r || !started_) return;
  clock_ += engine::Time::deltaTime();
  const float nx = engine::PerlinNoise(0.0f, clock_ * speed);
  const float ny = engine::PerlinNoise(clock_ * speed, 0.0f);
  // This maps noise from 0..1 to -1..1: 0.75 becomes 0.5, half of strength.
  r->anchoredPosition = start_ + engine::Vector2{2.0f * nx - 1.0f, 2.0f * ny - 1.0f} * strength;
}

}  // namespace shamble

/*
 * Captures the first woofer's scale on enable and, each frame, derives from it one noise-driven
 * scale that the woofers share.
 */
#include "field/ambient/woofer_scale.h"

#include "engine/core/time.h"
#include "engine/services/noise.h"

namespace shamble {

void WooferScale::OnEnable() {
  if (!Woofers.empty() && Woofers.front()) startScale = Woofers.front()->transform().localScale();
}

void WooferScale::Update() {
  const float t = static_cast<float>(engine::Time::time());
  myScale = startScale.y + delta * engine::PerlinNoise(t * speed, t * speed);
  // From a start scale of 1, noise 0.5 gives x and y 1.1 and z 0.95.
  myOtherScale = startScale.z + (1.0f - myScale) * 0.5f;
  myScales = {myScale, myScale, myOtherScale};
  for (auto& w : Woofers)
    if (w) w->transform().setLocalScale(myScales);
}

void WooferScale::OnDisable() {
  if (!Woofers.empty() && Woofers.front()) Woofers.front()->transform().setLocalScale(startScale);
}

}  // namespace shamble

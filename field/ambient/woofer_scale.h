// Loudspeaker cones that pulse together on Perlin noise: they swell in x and y and flatten in z.
#pragma once
#include <vector>

#include "engine/core/object.h"

namespace shamble {

class WooferScale : public engine::Component {
 public:
  float delta = 0.2f;  // amplitude
  float speed = 4.0f;  // noise speed
  std::vector<engine::Ref<engine::GameObject>> Woofers;

 protected:
  // Enabled: captures the first woofer's local scale.
  void OnEnable() override;
  // Each frame (game time): every woofer gets the pulse.
  void Update() override;
  // Disabled: the first woofer back to its scale.
  void OnDisable() override;

 private:
  float myScale = 1.0f;
  float myOtherScale = 1.0f;
  engine::Vector3 myScales{1, 1, 1};
  engine::Vector3 startScale{1, 1, 1};
};

}  // namespace shamble

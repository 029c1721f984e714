// Bobs a set of pickups in phase and spins another set about an axis.
#pragma once
#include <vector>

#include "engine/core/object.h"

namespace shamble {

class BobUpDownAllPickups : public engine::Component {
 public:
  float bobDelta = 0.2f;    // amplitude in units
  float bobSpeed = 3.0f;    // radians per second
  float spinSpeed = 90.0f;  // degrees per second
  engine::Vector3 spinAxis{0, 1, 0};
  std::vector<engine::Ref<engine::GameObject>> bobMe;
  std::vector<engine::Ref<engine::GameObject>> spinMe;

 protected:
  // Enabled: captures every bobbed object's local position; the phase starts at 0.
  void OnEnable() override;
  // Each frame (scaled time): past pi the phase wraps around by 2 pi.
  void Update() override;
  // Disabled: the bobbed objects back where they were.
  void OnDisable() override;

 private:
  float counter = 0.0f;
  float sinePos = 0.0f;
  float spinAmount = 0.0f;
  std::vector<engine::Vector3> startPos;
  float elapsedTime = 0.0f;
};

}  // namespace shamble

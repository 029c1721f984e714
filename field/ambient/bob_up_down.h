// Bobs one object up and down on a sine around where it stood when enabled.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class BobUpDown : public engine::Component {
 public:
  float delta = 0.25f;  // amplitude in units
  float speed = 2.0f;   // radians per second
  engine::Ref<engine::GameObject> BobMe;
  float Counter = 0.0f;  // phase in radians

 protected:
  // Enabled: captures the object's local position; the phase starts at 0.
  void OnEnable() override;
  // Each frame (scaled time): past pi the phase starts again at -pi.
  void Update() override;
  // Disabled: the object back where it was.
  void OnDisable() override;

 private:
  engine::Vector3 startPos{};
  engine::Vector3 currentPos{};
};

}  // namespace shamble

// "Loading" dots: the label cycles through "", ".", "..", "..." every `timing` seconds of real time.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace shamble {

class Ellipsis : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::TextLabel> label;
  float timing = 0.5f;

  float timer = 0.0f;
  int count = 0;

  // Each frame, on real time: the next number of dots once the timer runs out.
  void Update() override;
};

}  // namespace shamble

// The label of an effect that shows a number (points, coins) in the world.
#pragma once
#include "engine/ui/ui.h"
#include "foundation/field/tracked_effect.h"

namespace shamble {

class ParticleWithText : public EffectLabel {
 public:
  engine::Ref<engine::TextLabel> text;

  void SetLabelText(const std::string& value) override {
    if (text) text->setText(value);
  }
};

}  // namespace shamble

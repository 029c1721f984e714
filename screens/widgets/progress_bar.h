// A fill bar (the coin miner, the challenge bar): the fill's width is the bar's width times the
// progress, never thinner than the fill's authored width while anything shows.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace shamble {

class ProgressBar : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::RectTransform> filling;
  // The fill's authored width (read from the fill at start).
  float minWidth = 0.0f;

  // `progress` from 0 (empty) to 1 (the bar's whole width).
  void SetProgress(float progress);

  // Once before the first update: reads the fill's authored width.
  void Start() override { ReadMinWidth(); }

 private:
  void ReadMinWidth();
  bool minWidthRead_ = false;
};

}  // namespace shamble

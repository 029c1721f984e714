// Lays the debug grid's line objects between the tiles, on half-unit offsets both sides of the first
// line of each set.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class GridDrawer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> VerticalLines;
  engine::Ref<engine::GameObject> HorizontalLines;

 protected:
  // First frame: places every line once.
  void Start() override;
};

}  // namespace shamble

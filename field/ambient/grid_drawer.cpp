#include "field/ambient/grid_drawer.h"

namespace shamble {

namespace {
// The first half of the children at +0.5, +1.5, ... from the first child's coordinate along the axis,
// the second half at -0.5, -1.5, ...
void Spread(engine::GameObject* lines, bool alongX) {
  if (!lines || lines->childCount() == 0) return;
  const engine::Vector3 first = lines->GetChild(0)->transform().position();
  const int n = lines->childCount();
  for (int k = 0; k < n; ++k) {
    engine::Transform& t = lines->GetChild(k)->transform();
    const float offset = k < n / 2 ? static_cast<float>(k) + 0.5f : static_cast<float>(n / 2 - k) - 0.5f;
    engine::Vector3 p = t.position();
    if (alongX)
      t.setPosition({first.x + offset, p.y, first.z});
    else
      t.setPosition({first.x, p.y, first.z + offset});
  }
}
}  // namespace

void GridDrawer::Start() {
  Spread(VerticalLines.get(), true);
  Spread(HorizontalLines.get(), false);
}

}  // namespace shamble

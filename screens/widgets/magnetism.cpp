/*
 * Snaps a horizontal scroll view to the nearest of several evenly spaced pages after a drag. Start
 * lays out the page positions, OnEndDrag picks a target, and Update aims again while the view
 * coasts, then eases it there.
 */
#include "screens/widgets/magnetism.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace shamble {

void Magnetism::Start() {
  scroll = GetComponent<engine::ScrollRect>();
  if (scroll) scroll->inertia = true;
  points.clear();
  if (items < 2) {
    engine::Log::Warning("[Magnetism] " + gameObject()->name() + ": fewer than 2 items, no page to snap to");
    return;
  }
  // Five items give a step of 0.25 and pages at 0, 0.25, 0.5, 0.75 and 1. Fewer than two would
  // divide by zero or less, hence the return above.
  const float stepSize = 1.0f / static_cast<float>(items - 1);
  for (int i = 0; i < items; ++i) points.push_back(static_cast<float>(i) * stepSize);
}

// Returns -1 without pages; on a tie the lower index wins, as the comparison is strict.
int Magnetism::FindNearest(float f) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const float d = std::fabs(points[static_cast<std::size_t>(i)] - f);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void Magnetism::ClearDrag() {
  LerpH = false;
  wasDrag = false;
  if (scroll) scroll->StopMovement();
}

void Magnetism::OnDrag(engine::PointerEventData&) {
  if (dragInit) {
    if (scroll) dragStartNearest = std::max(0, FindNearest(scroll->horizontalNormalizedPosition()));
    dragInit = false;
  }
  LerpH = false;
}

void Magnetism::AimAtNearest() {
  if (!scroll || !scroll->horizontal) return;
  const float h = scroll->horizontalNormalizedPosition();
  // At or past either end there is nothing to aim at; written this way, the test also turns away a
  // NaN.
  if (!(h > 0.0f && h < 1.0f)) return;
  const int nearest = FindNearest(h);
  if (nearest < 0) return;
  targetH = points[static_cast<std::size_t>(nearest)];
  LerpH = true;
}

void Magnetism::OnEndDrag(engine::PointerEventData&) {
  AimAtNearest();
  dragInit = true;
  wasDrag = true;
}

void Magnetism::Update() {
  if (!dragInit || !wasDrag || !scroll) return;
  // While inertia still carries the view, just the target is updated; easing starts once it has
  // slowed down.
  if (scroll->velocity.magnitude() > inertiaCutoffMagnitude) {
    AimAtNearest();
    return;
  }
  if (!LerpH) return;
  const float h = scroll->horizontalNormalizedPosition();
  // Capped at 1 so that a long frame lands on the target instead of passing it.
  const float step = std::min(1.0f, snapSpeed * engine::Time::unscaledDeltaTime());
  float next = h + (targetH - h) * step;
  // Easing covers a fraction of the rest each frame, so the last bit is closed here and the
  // equality test below can end the snap.
  if (std::fabs(targetH - next) < 1e-4f) next = targetH;
  scroll->setHorizontalNormalizedPosition(next);
  if (next == targetH) {
    LerpH = false;
    wasDrag = false;
  }
}

}  // namespace shamble

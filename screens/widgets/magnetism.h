// Page snapping for a horizontal scroll view: when a drag ends between the ends, the view glides to
// the nearest of `items` evenly spaced points once its inertia has slowed down.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"

namespace shamble {

class Magnetism : public engine::Component, public engine::DragHandler, public engine::EndDragHandler {
 public:
  int items = 1;
  float snapSpeed = 10.0f;
  float inertiaCutoffMagnitude = 100.0f;
  // Point i = i × stepSize, stepSize = 1 / (items − 1); none with fewer than 2 items.
  std::vector<float> points;
  engine::Ref<engine::ScrollRect> scroll;
  bool LerpH = false;
  float targetH = 0.0f;
  bool dragInit = true;
  bool wasDrag = false;
  int dragStartNearest = 0;

  // The index of the point nearest to `f` (the lower on a tie); -1 without points.
  int FindNearest(float f) const;
  // Cancels the pending snap and stops the view.
  void ClearDrag();

  void Start() override;
  void Update() override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  // A release (or a glide under inertia) between the ends aims at its nearest point.
  void AimAtNearest();
};

// True from the beginning to the end of a drag on its element.
class CollectionScroll : public engine::Component,
                         public engine::BeginDragHandler,
                         public engine::EndDragHandler {
 public:
  static inline bool IsDragging = false;
  void OnBeginDrag(engine::PointerEventData&) override { IsDragging = true; }
  void OnEndDrag(engine::PointerEventData&) override { IsDragging = false; }
  void OnDisable() override { IsDragging = false; }
};

}  // namespace shamble

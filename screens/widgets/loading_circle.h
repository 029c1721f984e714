// A spinning circle that shows on the event "StartLoading" and hides on "StopLoading"; it turns on
// real time about the screen's axis.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace shamble {

class LoadingCircle : public engine::Component {
 public:
  // Degrees per second (negative: clockwise).
  float rotateSpeed = -200.0f;
  engine::Ref<engine::RectTransform> rectComponent;

  // Takes its rectangle and listens for the two events.
  void Start() override;
  void Update() override;
  // Stops listening.
  void OnDestroy() override;

 private:
  void Show();
  void Stop();
  bool listening_ = false;
};

}  // namespace shamble

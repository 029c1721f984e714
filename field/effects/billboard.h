// Keeps a sprite facing the main camera squarely.
#pragma once
#include "engine/presentation/camera.h"

namespace shamble {

class Billboard : public engine::Component {
 protected:
  // First frame: takes the main camera.
  void Start() override;
  // After all frame updates: faces the point one unit behind the camera on its line of sight; without
  // a camera it takes the main camera again and waits a frame.
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> camera_;
};

}  // namespace shamble

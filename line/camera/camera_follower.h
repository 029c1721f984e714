// A marker on the object that follows the game camera; it has no behaviour of its own.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class CameraFollower : public engine::Component {
 public:
  // On game restart: nothing to reset.
  void Restart() {}
};

}  // namespace shamble

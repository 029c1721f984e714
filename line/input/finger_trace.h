// A debug tracer: draws a particle trail under the first finger (or the mouse) and colours it green
// when the player's touch reader sees a swipe and blue when it sees a tap.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace shamble {

class Swipe;

class FingerTrace : public engine::Component {
 public:
  // One pointer read both ways: mouse button i and touch i.
  struct InputData {
    int inputIndex = 0;
    explicit InputData(int index) : inputIndex(index) {}
    // Went down this frame.
    bool Down() const;
    // Went up this frame (released or cancelled).
    bool Up() const;
    // Held (a touch that ends this frame still counts).
    bool Continued() const;
    // The touch's position (z = 0) while it exists, else the mouse's.
    engine::Vector3 Position() const;
  };

  // Authored: the trail template (a registered template with a particle system) and the camera that
  // turns screen points into world points.
  std::string tracerTemplate;
  engine::Ref<engine::Camera> debugCamera;

  // The current trail (still set for the second it lingers after the finger lifts).
  engine::GameObject* Tracer() const { return tracer.get(); }

  // Each frame (scaled time); only while active and enabled.
  void Update() override;

 private:
  engine::Vector3 WorldPoint(const engine::Vector3& screen) const;
  void Colour(const engine::Color& colour);

  engine::Ref<engine::GameObject> tracer;
  engine::Ref<Swipe> swipe;
  bool tracerReleased_ = false;  // its delayed destruction is already asked for
  bool searchedThisTouch_ = false;
  bool warnedNoCamera_ = false;
};

}  // namespace shamble

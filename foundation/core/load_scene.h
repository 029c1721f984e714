// The splash: loads the game scene in the background, and once it is loaded and the splash has shown
// long enough (real time), removes itself and hands over to the main screen.
#pragma once
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace shamble {

class LoadScene : public engine::Component {
 public:
  bool startCounting_auto = true;
  float startTime = 0.0f;  // real seconds before the end timer starts (when not automatic)
  float endTime = 0.0f;    // real seconds from the timer's start before the splash may end
  float timeElapsed = 0.0f;
  bool startCounting = false;
  std::string sceneName;

 protected:
  // Start: the end timer (when automatic) and the background load of `sceneName`.
  void Start() override;
  // Each frame: counts real time and ends the splash once both conditions hold.
  void Update() override;

 private:
  void EndSplash();
  std::shared_ptr<engine::AsyncOperation> load_;
};

// Keeps a named scene active while it is loaded.
class SceneActivater : public engine::Component {
 public:
  std::string sceneToActivateName;

 protected:
  void Update() override;
};

}  // namespace shamble

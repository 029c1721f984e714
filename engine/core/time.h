// Frame time: scaled and unscaled deltas, the fixed step, the time scale and the clocks.
#pragma once
#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of this frame (the fixed step inside FixedUpdate).
  static float deltaTime();
  // Real seconds of this frame.
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return 0.02f; }
  static float timeScale();
  // 0 stops scaled time and fixed steps; negative values count as 0.
  static void setTimeScale(float s);
  // Scaled game time since start. Inside a fixed step (fixed updates, trigger callbacks, fixed-step
  // sequences) it is the fixed-step clock: the step's own time, one fixed step further per step.
  static double time();
  // Real seconds since start (the headless driver's virtual clock when headless).
  static double realtimeSinceStartup();
  static std::int64_t frameCount();
  static bool inFixedTimeStep();

  // Application settings (kept as state; the window honours the frame rate).
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static int vSyncCount();
  static void setVSyncCount(int n);
  static bool neverSleep();
  static void setNeverSleep(bool on);
};

}  // namespace engine

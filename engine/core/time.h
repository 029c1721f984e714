// Frame time: scaled and unscaled deltas, the fixed step, the time scale and the clocks.
#pragma once
#include <cstdint>

namespace engine {

// A wait (seconds of game or real time, a delayed destruction) or an animator's point in a state
// (an exit time, an event) counts as reached once the clock is within this much of it. The clocks
// are sums of frame steps, and 1/60 s has no exact binary form: thirty such steps may sum to a hair
// under 0.5 s. Without the tolerance a wait of 0.5 s would end a frame late, on frame 31. No real frame
// step (nor a loop of a state) is this short, so the tolerance never makes a wait end a frame early.
// Seconds for the clocks, loops of the state for an animator's normalized time.
inline constexpr double kClockTolerance = 1e-6;

namespace detail {
// What Time::deltaTime reads, as the frame loop sets it (asked many times a frame, so read inline).
struct FrameDelta {
  float delta = 0.0f;    // the frame's scaled seconds
  bool inFixed = false;  // inside a fixed step
};
inline constinit FrameDelta frameDelta;
}  // namespace detail

class Time {
 public:
  // Scaled seconds of this frame (the fixed step inside FixedUpdate).
  static float deltaTime() {
    return detail::frameDelta.inFixed ? fixedDeltaTime() : detail::frameDelta.delta;
  }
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

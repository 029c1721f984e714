// Pauses and resumes the game clock (the engine's time scale), remembering the scale that was in
// force before the pause. Pauses do not nest: one resume ends any number of pauses.
#pragma once

namespace shamble {

class TimeScaleManager {
 public:
  // The game clock's scale before the last pause (1 at start).
  static inline float lastTimescale = 1.0f;

  // Above 0: remember the scale and stop the clock; already stopped: nothing.
  static void PauseTime();
  // Stopped (exactly 0): back to the remembered scale; otherwise nothing.
  static void ResumeTime();
  static void TogglePause();
};

}  // namespace shamble

// Pauses and resumes the game clock (the engine's time scale), remembering the scale that was in
// force before the pause.
//
// Screens that stop the game hold a pause reason of their own (the main screen, the pause panel, a
// tutorial step, the "TogglePauseGame" button): the clock stands still while any reason is held and
// resumes only when the last one is released. The plain PauseTime / ResumeTime pair does not nest
// (one resume ends any number of plain pauses) and never resumes a clock that a reason still holds.
#pragma once
#include <cstdint>

namespace shamble {

enum class PauseReason : std::uint8_t {
  MainScreen,
  PausePanel,
  TutorialStep,
  TogglePauseGame,
  Settings,
  Count
};

class TimeScaleManager {
 public:
  // The game clock's scale before the last pause (1 at start).
  static inline float lastTimescale = 1.0f;

  // Above 0: remember the scale and stop the clock; already stopped: nothing.
  static void PauseTime();
  // Stopped (exactly 0) and no reason held: back to the remembered scale; otherwise nothing.
  static void ResumeTime();
  static void TogglePause();

  // Holds `reason` (holding it again changes nothing) and stops the clock.
  static void Pause(PauseReason reason);
  // Releases `reason`; the clock resumes when it was the last one held (releasing a reason not held
  // changes nothing).
  static void Resume(PauseReason reason);
  static bool IsHeld(PauseReason reason);
  static bool AnyHeld();
  // Forgets every reason (a new game in the same process).
  static void ReleaseAll();
};

}  // namespace shamble

// The frame loop and the process-wide engine state. One frame:
//   main-thread queue · start steps · fixed steps (fixed updates, physics, fixed-step sequences) ·
//   start steps · updates · sequences (frames, time, conditions) · animators · late updates · render ·
//   end-of-frame sequences · end-of-frame callbacks · deferred destruction.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Component;
class Renderer;

class Engine {
 public:
  // Starts from nothing: destroys every object, scene, template and resource cache, resets the
  // clocks (tests call this between cases).
  static void Reset();

  // Runs one frame that took `realSeconds` of real time.
  static void Frame(double realSeconds);
  // Runs `n` frames of `realSeconds` each.
  static void RunFrames(int n, double realSeconds = 1.0 / 60.0);
  // Runs frames of `frameSeconds` until `seconds` of real time have passed.
  static void RunSeconds(double seconds, double frameSeconds = 1.0 / 60.0);
  // Moves the real clock (and the device clock) forward without running a frame: a phone that sat
  // in a pocket for hours. The next frame's unscaled delta is not affected.
  static void AdvanceRealTime(double seconds);

  // Focus lost / regained: dispatched at once to active, enabled components.
  static void SetFocus(bool hasFocus);
  static bool hasFocus();
  // Application quit: quit steps, then every object is destroyed. Afterwards `isQuitting` holds.
  static void Quit();
  static bool isQuitting();
  // Set by the game (the back key) to ask the driver to stop.
  static void RequestExit(int code = 0);
  static bool exitRequested();
  static int exitCode();

  // Called at the end of every frame after the end-of-frame sequences (the save manager's write).
  static Event<>& endOfFrame();
  // Called inside each fixed step after the fixed updates (the physics step registers here).
  static Event<>& physicsStep();
  // Called at the start of every frame before anything else (input polling registers here).
  static Event<>& frameBegin();
  static Event<>& resetting();

  // The interface layer's step, run every frame after the late updates and before the render (pointer
  // events, tweens, layout); one hook, kept across Reset.
  static void SetUiStep(void (*step)());
  // The cameras' render textures, run every frame after the render (headless too), before the
  // end-of-frame sequences; one hook, kept across Reset.
  static void SetRenderTargetStep(void (*step)());
  // The animators' step, run every frame after the frame's sequences and before any late update, so
  // that every late update reads this frame's poses whatever the creation order; one hook, kept
  // across Reset.
  static void SetAnimationStep(void (*step)());
  static void SetRenderer(std::shared_ptr<Renderer> r);
  static Renderer* renderer();

  // Runs fn, logging an exception that escapes it at error level (the frame goes on).
  template <class F>
  static void Guard(const char* what, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      LogEscaped(what, e.what());
    } catch (...) {
      LogEscaped(what, nullptr);
    }
  }
  static void LogEscaped(const char* what, const char* message);

  static std::int64_t fixedStepCount();
  static bool isHeadless();
  static void setHeadless(bool on);
};

// What draws a frame: the null renderer when headless, the window otherwise.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render() {}
};

}  // namespace engine

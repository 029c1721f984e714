// The desktop's stand-in for the run screens' buttons: once the game scene is up, a click or tap on
// the main screen or the collection sends "Intro" to the button router (at once for --play); on the
// game-over screen the C key continues and a click sends "PostMatch"; on the results a click sends
// "RestartGame". Arrow keys become swipes (a short drag of their own finger through the engine's
// input, so the swipe reader sees them like a finger's); Escape is the back key.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace shamble {

class RunControls : public engine::Component {
 public:
  // MainScreen: the main screen or the collection, where a run starts. Running: the intro and the
  // HUD. Over: the game-over screen. Results: the post-match screen.
  enum class State { WaitingForGame, MainScreen, Running, Over, Results };

  // The finger the arrow keys drag with (clear of the mouse's finger 0).
  static constexpr int kArrowFinger = 9;
  // How far an arrow key's drag goes, in screen pixels (the swipe reader wants 75).
  static constexpr float kArrowDragPixels = 200.0f;

  // --play: start the run as soon as the game scene is up, without a click.
  bool startAtOnce = false;

  // What the screen manager shows now, as these controls see it.
  State state() const;
  int runsStarted() const { return runsStarted_; }

  // Builds the holder object (kept across scene loads) with its controls.
  static RunControls* Create(bool startAtOnce);

  // Each frame, also at time scale 0 (the main screen): back key, arrows, the screens' buttons.
  void Update() override;

 private:
  // The game scene is active and the splash gone.
  static bool GameIsUp();
  // A finger (not the arrows') or the mouse was released this frame, over nothing of the interface
  // that takes touches.
  static bool Tapped();
  static void Press(const char* key);
  void StartRun();
  void Arrows();

  bool gameUp_ = false;
  int runsStarted_ = 0;
  bool startTried_ = false;
  int dragStage_ = 0;
  engine::Vector2 dragFrom_, dragTo_;
};

}  // namespace shamble

// The desktop's input beside the window's own touches: arrow keys become swipes (a short drag of their
// own finger through the engine's input, so the swipe reader sees them like a finger's) and Escape is
// the back key. With --play it presses the main screen's play button, as a player would, once start-up
// has reached the main screen.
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
  // The main screen's play button, below the canvas.
  static constexpr const char* kPlayButton = "NotchPosition/MainScreen/Play";

  // --play: press the main screen's play button once it shows.
  bool pressPlay = false;

  // What the screen manager shows now, as these controls see it.
  State state() const;
  // Whether --play has pressed the play button.
  bool pressedPlay() const { return playStage_ == 3; }

  // Builds the holder object (kept across scene loads) with its controls.
  static RunControls* Create(bool pressPlay);

  // Each frame, also at time scale 0 (the main screen): back key, arrows, --play's press.
  void Update() override;

 private:
  // The game scene is active and the splash gone.
  static bool GameIsUp();
  void Arrows();
  void PressPlay();

  bool gameUp_ = false;
  int dragStage_ = 0;
  engine::Vector2 dragFrom_, dragTo_;
  // --play: 0 waiting for the main screen, 1 pressed, 2 released, 3 done.
  int playStage_ = 0;
  engine::Vector2 playAt_;
};

}  // namespace shamble

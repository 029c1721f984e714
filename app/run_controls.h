// The desktop's way into a run: waits for the game scene, then starts a run from the substitute
// start on a click or tap (or at once for --play), and again after the player's death; arrow keys
// become swipes (a short drag of their own finger through the engine's input, so the swipe reader
// sees them like a finger's); Escape is the back key.
#pragma once
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace shamble {

class RunControls : public engine::Component {
 public:
  enum class State { WaitingForGame, MainScreen, Running, Over };

  // The finger the arrow keys drag with (clear of the mouse's finger 0).
  static constexpr int kArrowFinger = 9;
  // How far an arrow key's drag goes, in screen pixels (the swipe reader wants 75).
  static constexpr float kArrowDragPixels = 200.0f;

  // --play: start the run as soon as the game scene is up, without a click.
  bool startAtOnce = false;

  State state() const { return state_; }
  int runsStarted() const { return runsStarted_; }

  // Builds the holder object (kept across scene loads) with its controls.
  static RunControls* Create(bool startAtOnce);

  // Creation: listens for the player's death.
  void Awake() override;
  // Each frame, also at time scale 0 (the main screen): back key, arrows, the run's start.
  void Update() override;
  // When destroyed: stops listening.
  void OnDestroy() override;

 private:
  // The game scene is active and the splash gone.
  static bool GameIsUp();
  // A finger (not the arrows') or the mouse was released this frame.
  static bool Tapped();
  void StartRun();
  void Arrows();

  State state_ = State::WaitingForGame;
  int runsStarted_ = 0;
  bool startTried_ = false;
  engine::Event<>::Id deathListener_ = 0;
  int dragStage_ = 0;
  engine::Vector2 dragFrom_, dragTo_;
};

}  // namespace shamble

// The player's touch reader: turns the first finger's gestures into one-frame flags (a tap, a swipe
// left, right, up or down) that the player's controller reads in its movement step.
//
// A swipe is recognised while the finger moves, once it is 75 pixels from where it touched down
// (the threshold is inclusive), and only across the line's current axis: with the line walking Left or
// Right only an up or down swipe counts, and the other way round. A tie between |dx| and |dy| counts as
// vertical. After a swipe the touch gives nothing more until the finger is lifted and put down again.
// A tap is a touch released within `maxTapTimer` seconds of scaled time, less than 75 pixels from where
// it began, that did not begin on an enabled, selected UI button.
//
// What the controller asks each frame, in its frame update:
//   MoveDir dir = swipe.SwipedDir();   // or SwipeLeft() ... SwipeDown() one by one
//   bool tap = swipe.Tap();
//   ... steer ...
//   swipe.SetCurDir(nextDir);          // None at the start of a run and when the line stops
// The reader reads the touch list once per frame: on the first of its frame update or of a read of
// its flags in that frame, so the flags a controller sees are always this frame's, whichever of the
// two the engine runs first, and each gesture is seen in exactly one frame.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "line/input/swipe_state.h"
#include "line/line/move_dir.h"

namespace shamble {

class Swipe : public engine::Component {
 public:
  // Longest touch, in seconds of scaled time, that still counts as a tap.
  float maxTapTimer = 0.5f;

  // This frame's flags (read the touch list first if this frame's read has not run yet).
  bool Tap();
  bool SwipeLeft();
  bool SwipeRight();
  bool SwipeUp();
  bool SwipeDown();
  // This frame's swipe as a direction: of the flags set, the last in the order Left, Right, Up, Down;
  // None without a swipe. Screen up is the line's Up (+z), screen right its Right (+x).
  MoveDir SwipedDir();
  // The current touch's position minus where it began, in pixels; (0, 0) without a drag.
  engine::Vector2 SwipeDelta();

  // The line's current direction; swipes along its axis are ignored.
  MoveDir CurDir() const { return curDir; }
  void SetCurDir(MoveDir dir) { curDir = dir; }

  // Reads this frame's touch (once per frame; later calls in the same frame do nothing). Not read
  // while the component is disabled or its object inactive: the flags are then all false.
  void ReadInput();

  // Answers whether the UI's currently selected object exists and carries an enabled button. Without
  // one installed, a touch over the UI counts as begun on a button when the UI's selected object is an
  // enabled button, or when the topmost UI element under its first point belongs to an enabled,
  // interactable button (the one the press selects). Cleared by Engine::Reset.
  using SelectedButtonHook = std::function<bool()>;
  static void SetSelectedButtonHook(SelectedButtonHook hook);

  // Each frame, scaled time (dt is 0 while the time scale is 0, so the tap timer stands still);
  // only while active and enabled.
  void Update() override;
  // When disabled or its object deactivated: drops the flags and the current drag.
  void OnDisable() override;

 private:
  // Forgets the current drag: start and delta to (0, 0), not dragging, tap timer 0.
  void Reset();
  bool BeganOnSelectedButton(int fingerId, engine::Vector2 at) const;

  SwipeState s;
  float swipeThreshold = 75.0f * 75.0f;  // squared pixels
  bool wasOverButton = false;
  MoveDir curDir = MoveDir::None;
  float tapTimer = 0.0f;
  std::int64_t readFrame_ = -1;
};

}  // namespace shamble

// Selfies of the player's head zombie at memorable moments (the run's start, the first of a kind in
// the line, a limbo): the rig jumps to the head at the anchor of the side it moves towards and renders
// one frame into its picture, which the share card can show.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "line/line/move_dir.h"

namespace shamble {

class Humanoid;

class SelfieCamera : public engine::Component {
 public:
  // The camera mount; a camera below it (normally disabled) takes the picture.
  engine::Ref<engine::GameObject> selfieCamera;
  // The mount's anchors for a head moving left, right and down.
  engine::Ref<engine::GameObject> left;
  engine::Ref<engine::GameObject> right;
  engine::Ref<engine::GameObject> down;

  // Places the rig at the humanoid and, unless the head is moving up, takes a selfie two frames later
  // (only of the player's living head, unless forced).
  void SetCamera(MoveDir dir, Humanoid* humanoid, bool force);
  int selfiesTaken() const { return selfiesTaken_; }

 private:
  engine::Sequence TakeSelfie(engine::Ref<Humanoid> humanoid, bool force);
  int selfiesTaken_ = 0;
};

}  // namespace shamble

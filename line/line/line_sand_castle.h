// What a zombie line knows of a sand castle: whether it still stands, how to smash it and the sound of
// the coin it grants. The field's sand castle derives from it.
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/audio.h"

namespace shamble {

class LineSandCastle : public engine::Component {
 public:
  enum class State : int { normal = 0, destroyed = 1, sinking = 2 };

  // Authored: played by the line when the castle grants coins.
  engine::AudioClipPtr coinGrabSound;
  // State.
  State curState = State::normal;

  // The zombie contact calls it only while the castle is intact.
  virtual void SmashCastle() { curState = State::destroyed; }
};

}  // namespace shamble

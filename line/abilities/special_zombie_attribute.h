// Base of a zombie's special ability (bat, gun, coin drop, grab, boombox, magnet): a plain object owned
// by its zombie, which forwards the five hooks below to it.
#pragma once
#include "engine/core/object.h"

namespace shamble {

class Humanoid;
class ZombieLine;

class SpecialZombieAttribute {
 public:
  virtual ~SpecialZombieAttribute() = default;

  // On every reset of the zombie (it joins a line, is re-enabled or disabled): keeps the first body
  // given and refreshes the character's upgrade level.
  virtual void SpecialActivate(Humanoid& body);
  // When the zombie joins a line.
  virtual void SetLine(ZombieLine* line);
  // Fixed step, player's line only: the head each step, each follower once every (line length) steps;
  // realDelta is the game time since its last call (fixed step × max(1, length - 1)).
  virtual void SpecialZombieStaggeredUpdate(float realDelta) = 0;
  // Fixed step, player's line only: every zombie, every step.
  virtual void SpecialZombieUpdate() {}
  // When the zombie dies.
  virtual void KillZombie() {}

 protected:
  engine::Ref<ZombieLine> myLine;
  engine::Ref<Humanoid> humanoid;
  int myLevel = 0;
};

}  // namespace shamble

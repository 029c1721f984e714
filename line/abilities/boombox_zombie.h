// The boombox: a zombie that pauses, then plays music that makes nearby humans dance, then pauses
// again, round and round.
#pragma once
#include "line/abilities/special_zombie_attribute.h"

namespace shamble {

class BoomboxZombie : public SpecialZombieAttribute {
 public:
  enum class State : int { Normal = 0, Boombox = 1 };

  // Reset: the line's boombox radius, song and pause; back to the pause (the time already paused or
  // played is kept).
  void SpecialActivate(Humanoid& body) override;
  // When the zombie joins a line: the music stops and the pause starts.
  void SetLine(ZombieLine* line) override;
  // Player's line, staggered: plays while singing, counts the pause or the song.
  void SpecialZombieStaggeredUpdate(float realDelta) override;

  State CurState() const { return curState; }
  float CurTimer() const { return curTimer; }

 private:
  float boomboxRadius = 0;
  float maxBoomboxTime = 0;
  float boomboxCooldown = 0;
  float curTimer = 0;
  State curState = State::Normal;
};

}  // namespace shamble

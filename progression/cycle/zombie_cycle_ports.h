// The zombie of the cycle's answers to the other floors: the score keeper's featured-head test and
// the line's reading of a character's saved store status. app/wiring.cpp installs both.
#pragma once
#include "line/default_ports.h"
#include "progression/ports.h"

namespace shamble {

class GameZombieCyclePort : public ZombieCyclePort {
 public:
  bool IsCurrentZombieCharacter(Characters character) override;
};

class ZombieCycleRosterPort : public DefaultRosterPort {
 public:
  int GetZombieStatus(Characters c) override;
};

}  // namespace shamble

// The metal detectorist: an ordinary human on the beach; the kind matters to other parts of the game.
#pragma once
#include "field/humans/human_behaviour.h"

namespace shamble {

class Detectorist : public HumanBehaviour {};

}  // namespace shamble

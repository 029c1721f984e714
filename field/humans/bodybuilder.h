// The bodybuilder: an ordinary human on the beach; the kind matters to other parts of the game.
#pragma once
#include "field/humans/human_behaviour.h"

namespace shamble {

class Bodybuilder : public HumanBehaviour {};

}  // namespace shamble

// The soldier kind's armed human: behaves as every armed human (by its armedHumanType); it only gives the
// kind's bodies their own type.
#pragma once
#include "field/armed/armed_human.h"

namespace shamble {

class Soldier : public ArmedHuman {};

}  // namespace shamble

// The graphics that take pointer hits right now (enabled, active, hit target on): the only ones a
// hit test looks at.
#pragma once
#include <vector>

namespace engine {

class Graphic;

struct HitTargets {
  static std::vector<Graphic*>& List();
};

}  // namespace engine

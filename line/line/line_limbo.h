// What a zombie line knows of a limbo obstacle (volleyball net, lifeguard chair, limbo bar): its kind.
// The field's limbo obstacle derives from it.
#pragma once
#include "engine/core/object.h"
#include "line/line/limbo_type.h"

namespace shamble {

class LineLimbo : public engine::Component {
 public:
  // Authored.
  LimboType limboType = LimboType::VolleyballNet;
};

}  // namespace shamble

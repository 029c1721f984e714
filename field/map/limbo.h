// A limbo obstacle of a map section (a volleyball net, a lifeguard chair, a limbo bar) that the line
// dances under; the kind tells the score which limbo was passed. A bullet counts as the fourth kind.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/object.h"

namespace shamble {

class Limbo : public engine::Component {
 public:
  enum class LimboType : int { VolleyballNet = 0, LifeguardChair = 1, LimboBar = 2, Bullet = 3 };

  LimboType limboType = LimboType::VolleyballNet;

  // When its section is set up or taken away: nothing to do.
  void Restart() {}
  void Disable() {}

  static std::optional<LimboType> ParseType(std::string_view name);
};

}  // namespace shamble

// Marks a limbo obstacle of a map section (volleyball net, lifeguard chair, limbo bar) with its kind;
// its trigger is tagged "Limbo", and a line in the limbo pose dances under it.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "line/line/line_limbo.h"

namespace shamble {

class Limbo : public LineLimbo {
 public:
  // The first three are obstacles; Bullet is the kind reported when a dancing zombie passes under a
  // bullet. The line's own enumeration, so that the line reads the kind without knowing the field.
  using LimboType = ::shamble::LimboType;

  // (limboType, authored, of LineLimbo.)

  // When the map section is set up again; nothing to do.
  void Restart() {}
  // When the map section is switched off; nothing to do.
  void Disable() {}

  // "VolleyballNet", "LifeguardChair", "LimboBar", "Bullet"; "" outside the enumeration.
  static const char* LimboTypeName(LimboType type);
  static std::optional<LimboType> ParseLimboType(std::string_view name);
};

}  // namespace shamble

/*
 * Matches the four kind names exactly, case included; any other name, the empty one too, gives
 * nullopt rather than a default kind.
 */
#include "field/map/limbo.h"

namespace shamble {

std::optional<Limbo::LimboType> Limbo::ParseType(std::string_view name) {
  if (name == "VolleyballNet") return LimboType::VolleyballNet;
  if (name == "LifeguardChair") return LimboType::LifeguardChair;
  if (name == "LimboBar") return LimboType::LimboBar;
  if (name == "Bullet") return LimboType::Bullet;
  return std::nullopt;
}

}  // namespace shamble

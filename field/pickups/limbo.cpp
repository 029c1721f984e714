/*
 * Converts limbo kinds to names and back; the parser tests the very names the switch returns, so
 * both directions agree.
 */
#include "field/pickups/limbo.h"

namespace shamble {

const char* Limbo::LimboTypeName(LimboType type) {
  switch (type) {
    case LimboType::VolleyballNet:
      return "VolleyballNet";
    case LimboType::LifeguardChair:
      return "LifeguardChair";
    case LimboType::LimboBar:
      return "LimboBar";
    case LimboType::Bullet:
      return "Bullet";
  }
  return "";
}

std::optional<Limbo::LimboType> Limbo::ParseLimboType(std::string_view name) {
  // A new kind must join this list too, or its name parses to nullopt.
  for (LimboType t :
       {LimboType::VolleyballNet, LimboType::LifeguardChair, LimboType::LimboBar, LimboType::Bullet})
    if (name == LimboTypeName(t)) return t;
  return std::nullopt;
}

}  // namespace shamble

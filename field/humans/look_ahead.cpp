#include "field/humans/look_ahead.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"

namespace shamble {

namespace {

bool Finite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The ground-plane box a cast looks in (as the physics query bounds it), widened by a body's reach.
struct Area {
  float x0, z0, x1, z1;
  bool Holds(const engine::Vector3& p) const { return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1; }
};

// A body that may be hit: on a layer the cast looks at and switched on (an object switched off has
// no collider a query sees), standing in the area.
bool Within(const engine::GameObject* g, std::uint32_t mask, const Area& area) {
  if (!g || !g->activeSelf()) return false;
  const int layer = g->layer();
  if (layer < 0 || layer >= 32 || !(mask & (1u << layer))) return false;
  return area.Holds(g->transform().position());
}

}  // namespace

bool LookAhead::ThreatWithinReach(const engine::Vector3& origin, float radius,
                                  const engine::Vector3& direction, float maxDistance, int layerMask) {
  const std::vector<Humanoid*>& zombies = Humanoid::ZombieTagged();
  // Where zombies crowd the beach, reading where each stands costs more than the cast: cast.
  if (zombies.size() > kMostZombies) return true;
  // As the cast reads its arguments: no hit from a start or radius that is not a number, or without
  // a direction (the cast leaves out what the start sphere already touches).
  radius = std::max(0.0f, radius);
  if (!(maxDistance >= 0.0f)) maxDistance = 0.0f;
  if (!Finite(origin) || !std::isfinite(radius)) return false;
  const engine::Vector3 dir = Finite(direction) ? direction.normalized() : engine::Vector3::zero();
  if (!(dir.sqrMagnitude() > 0.0f)) return false;
  float lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    const float end = dir[i] == 0.0f ? origin[i] : origin[i] + dir[i] * maxDistance;
    lo[i] = std::min(origin[i], end) - radius;
    hi[i] = std::max(origin[i], end) + radius;
  }
  const Area area{lo[0] - kBodyReach, lo[2] - kBodyReach, hi[0] + kBodyReach, hi[2] + kBodyReach};
  const auto mask = static_cast<std::uint32_t>(layerMask);
  LookAheadCounts& c = counts;
  c.mostZombies = std::max<std::int64_t>(c.mostZombies, static_cast<std::int64_t>(zombies.size()));
  c.mostPanicking =
      std::max<std::int64_t>(c.mostPanicking, static_cast<std::int64_t>(Human::Panicking().size()));
  for (const Humanoid* body : zombies)
    if (Within(body->gameObject(), mask, area)) return true;
  for (const Human* human : Human::Panicking())
    if (Within(human->gameObject(), mask, area)) return true;
  return false;
}

}  // namespace shamble

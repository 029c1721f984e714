// The humans' look-ahead test before its sphere cast: the cast can only answer "a zombie or a
// panicking human ahead" when such a body stands where the cast could reach it, so a quick look at
// those few bodies (the zombie-tagged bodies and the panicking human parts, read where they are now)
// spares the cast when none does. A checking switch runs the cast every time and counts the answers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"

namespace shamble {

// What the look-ahead did since the counts were last cleared.
struct LookAheadCounts {
  std::int64_t spared = 0;      // casts left out (checking: those that would have been)
  std::int64_t cast = 0;        // casts made because a threat stood within reach
  std::int64_t threatSeen = 0;  // casts that answered "a threat ahead"
  std::int64_t wrong = 0;       // checking: a left-out cast that would have answered "a threat ahead"
  std::int64_t looked = 0;      // bodies whose position the quick test read
  std::int64_t mostZombies = 0, mostPanicking = 0;  // the longest lists it went through
};

class LookAhead {
 public:
  // The widest reach of a body's colliders on the ground plane from its position (the body capsule's
  // radius of 0.3, the head's shield box of 0.8 across, turned any way about the vertical), with room.
  static constexpr float kBodyReach = 0.75f;
  // Past this many zombie-tagged bodies the test answers "maybe" at once (the cast is cheaper then).
  static constexpr std::size_t kMostZombies = 32;

  // Whether a zombie-tagged body or a panicking human on a layer of `layerMask` stands where a sphere
  // of `radius` cast from `origin` along `direction` for `maxDistance` could meet it. False means the
  // cast cannot hit one of them.
  static bool ThreatWithinReach(const engine::Vector3& origin, float radius, const engine::Vector3& direction,
                                float maxDistance, int layerMask);

  // Checking (tests): the look-ahead casts every time and records what the test foretold.
  static inline bool checking = false;
  static inline LookAheadCounts counts{};
};

}  // namespace shamble

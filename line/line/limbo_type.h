// The kinds of thing a zombie can dance under: the three limbo obstacles and a bullet. The field's
// limbo obstacle keeps its kind as one of these.
#pragma once

namespace shamble {

enum class LimboType : int { VolleyballNet = 0, LifeguardChair = 1, LimboBar = 2, Bullet = 3 };

}  // namespace shamble

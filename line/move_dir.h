// The direction a controller asks of its line's head (Up is +z, Left is -x).
#pragma once

namespace shamble {

enum class MoveDir : int { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace shamble

// The interface's posed-model slots as the game authors them: a slot that draws its model on the
// "ZombieUI" layer with a ZombiePoser set to the pose controller, and a row of such slots for the
// coin miner's hunters (ZombieTreasureView).
#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace shamble {

class ZombiePoser;
class ZombieTreasureView;

// Makes `slot` a posed-model slot: its model `scale` times the body's size, `viewHeight` world units
// over the slot's height, posed with `pose`.
ZombiePoser* MakePoserSlot(engine::GameObject& slot, int pose, float scale, float viewHeight);
// A row named `name` under `parent` at (x, y) of the parent's middle, `width` x `height`, with
// `slots` posed-model slots side by side.
ZombieTreasureView* MakeTreasureView(engine::GameObject& parent, const std::string& name, float y,
                                     float width, float height, int slots);

}  // namespace shamble

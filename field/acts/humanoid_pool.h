// One pool of pre-made bodies of one character kind: a container whose children are the bodies; a
// body is idle while it is inactive. The acts manager lists the scene's pools.
#pragma once
#include "engine/core/object.h"
#include "foundation/roster/characters.h"

namespace shamble {

struct HumanoidPool {
  Characters type = Characters::Civilian;
  engine::Ref<engine::GameObject> pool;
};

}  // namespace shamble

// The invisible touch target: a UI graphic that builds no geometry, so it draws nothing but still
// takes touches (the engine's own).
#pragma once
#include "engine/ui/graphic.h"

namespace shamble {

using RaycastTarget = engine::RaycastTarget;

}  // namespace shamble

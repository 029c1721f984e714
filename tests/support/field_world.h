// A fresh field world for the field's tests and benchmarks: the engine reset, the tile grid emptied,
// both generators seeded, and the game's top-down camera over the beach (tagged "MainCamera", on a
// 1280x720 screen). The ports are the caller's: its scoped installers put the defaults back.
#pragma once
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/presentation/camera.h"
#include "engine/services/random.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/math_helpers.h"

namespace shamble::test_support {

inline engine::Camera* ResetFieldWorld(int seed) {
  engine::Engine::Reset();
  MapManager::Restart();
  engine::Random::InitState(seed);
  MathHelpers::Seed(static_cast<std::uint32_t>(seed));
  engine::Screen::SetResolution(1280, 720);
  auto* cam = engine::GameObject::Create("Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({24.5f, 60.0f, 17.5f});
  cam->transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  return cam->AddComponent<engine::Camera>();
}

}  // namespace shamble::test_support

#include "engine/core/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

// Slots 0..7 hold the built-in layers, 8 on the game's own.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = {
    "Default",
    "",
    "Ignore Raycast",
    "",
    "",
    "UI",
    "",
    "",
    "Floor",
    "Player",
    "PlayerFollower",
    "AIZombie",
    "Enemy",
    "DeathZone",
    "ZombieUI",
    "Pickup",
    "BombExplosion",
    "ZombieBullet",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kLayerNames[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return std::string(kLayerNames[layer]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning("LayerMask: no layer named \"" + std::string(n) + "\"");
      continue;
    }
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine

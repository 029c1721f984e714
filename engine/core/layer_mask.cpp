/*
 * Keeps one table of 32 layer names for the whole process, where an empty string marks a slot
 * nobody has named. Define fills a slot once its checks pass, and the lookups and GetMask read the
 * same table.
 */
#include "engine/core/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = {
      "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
  };
  return names;
}

}  // namespace

bool LayerMask::Define(int layer, std::string_view name) {
  auto refuse = [&](const std::string& why) {
    Log::Error("LayerMask: cannot name layer " + std::to_string(layer) + " \"" + std::string(name) +
               "\": " + why);
    return false;
  };
  if (layer < kFirstGameLayer || layer >= kLayerCount)
    return refuse("the game names layers " + std::to_string(kFirstGameLayer) + " to " +
                  std::to_string(kLayerCount - 1));
  // Checked before the comparison below: an empty name equals an unnamed slot, so that line would
  // report success with nothing named.
  if (name.empty()) return refuse("a layer needs a name");
  auto& names = Names();
  if (names[layer] == name) return true;
  if (!names[layer].empty()) return refuse("it is already \"" + names[layer] + "\"");
  // Keeps names unique, so NameToLayer's first match is the only one.
  if (NameToLayer(name) >= 0) return refuse("layer " + std::to_string(NameToLayer(name)) + " has that name");
  names[layer] = name;
  return true;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Otherwise an empty name would match the first unnamed slot, 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning("LayerMask: no layer named \"" + std::string(n) + "\"");
      continue;
    }
    // "Water" and "UI" give bits 4 and 5, so 16 + 32 = 48.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine

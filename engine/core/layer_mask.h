// Physics layers by name: 32 slots, the first eight for the built-in layers every game has, the rest
// named by the game at start-up; and bit masks built from their names.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  // The first slot the game may name; those below hold "Default", "TransparentFX", "Ignore Raycast",
  // "Water" and "UI" (slots 0, 1, 2, 4 and 5).
  static constexpr int kFirstGameLayer = 8;

  // Names one of the game's layers (for the whole process: Engine::Reset keeps it). Naming a slot
  // again with its own name changes nothing. False (logged) for a slot outside kFirstGameLayer..31,
  // an empty name, a name another slot has, or a slot named otherwise.
  static bool Define(int layer, std::string_view name);
  // Index of the named layer, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Name of a layer, or "" for an unnamed slot or an index outside 0..31.
  static std::string LayerToName(int layer);
  // Mask with the bit of every named layer set; an unknown name adds nothing and logs a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace engine

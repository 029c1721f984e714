// Physics layers by name: the game's fixed table of 32 layers, and bit masks built from their names.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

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

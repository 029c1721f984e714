// The named sprites' native sizes in pixels, authored in the record "sprites" (a table "sizes" of
// {"width", "height"} by sprite name); a sprite not listed there is square. An image that preserves
// its aspect is drawn in the sprite's shape.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct SpriteSizes {
  std::map<std::string, Vector2, std::less<>> sizes;

  // A sprite's native size; (1, 1) for one not listed, or with no record.
  static Vector2 NativeSize(const std::string& sprite);
  // Width over height of the sprite's native size.
  static float Aspect(const std::string& sprite);
};

// Reads the record forgivingly: an entry without a positive width and height is logged and left
// out (that sprite is square).
void from_json(const nlohmann::ordered_json& j, SpriteSizes& out);

}  // namespace engine

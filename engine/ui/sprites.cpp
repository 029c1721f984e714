/*
 * Loads sprite sizes from JSON and answers size and aspect queries, falling back to a square
 * wherever the table gives no usable entry.
 */
#include "engine/ui/sprites.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

Vector2 SpriteSizes::NativeSize(const std::string& sprite) {
  const SpriteSizes* table = Resources::Load<SpriteSizes>("sprites");
  if (!table) return {1, 1};
  auto it = table->sizes.find(sprite);
  return it == table->sizes.end() ? Vector2(1, 1) : it->second;
}

float SpriteSizes::Aspect(const std::string& sprite) {
  const Vector2 s = NativeSize(sprite);
  // Cannot divide by zero: from_json stores only positive sizes and the fallback is (1, 1).
  return s.x / s.y;
}

void from_json(const nlohmann::ordered_json& j, SpriteSizes& out) {
  out.sizes.clear();
  const auto sizes = j.is_object() ? j.find("sizes") : j.end();
  if (!j.is_object() || sizes == j.end() || !sizes->is_object()) {
    Log::Error("sprites.json: expected an object \"sizes\"; every sprite is drawn square");
    return;
  }
  for (auto it = sizes->begin(); it != sizes->end(); ++it) {
    const auto& e = it.value();
    // Missing, non-numeric, infinite, non-positive and oversized values all become 0, so one test
    // below rejects them. An entry with only a width of 64 gets height 0 and is skipped, while the
    // remaining entries are still read.
    auto dimension = [&](const char* name) {
      const auto f = e.is_object() ? e.find(name) : e.end();
      const double v = (e.is_object() && f != e.end() && f->is_number()) ? f->get<double>() : 0.0;
      return std::isfinite(v) && v > 0 && v < 1e6 ? static_cast<float>(v) : 0.0f;
    };
    const float w = dimension("width"), h = dimension("height");
    if (w <= 0 || h <= 0) {
      Log::Error("sprites.json: sizes." + it.key() +
                 " needs a positive \"width\" and \"height\"; it is drawn square");
      continue;
    }
    out.sizes[it.key()] = Vector2(w, h);
  }
}

}  // namespace engine

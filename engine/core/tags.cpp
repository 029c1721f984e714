#include "engine/core/tags.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

const std::vector<std::string>& Tags::All() {
  static const std::vector<std::string> tags = {
      "Untagged", "MainCamera", "UICanvas",    "Human",      "Zombie",        "DeathZone", "Limbo",
      "Pickup",   "Bullet",     "BulletLimbo", "SandCastle", "BombExplosion", "Wall",      "Floor",
  };
  return tags;
}

int Tags::IndexOf(std::string_view tag) {
  const auto& all = All();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == tag) return static_cast<int>(i);
  return -1;
}

bool Tags::IsDefined(std::string_view tag) {
  return IndexOf(tag) >= 0;
}

bool Tags::Assign(GameObject& obj, const std::string& tag) {
  if (!IsDefined(tag)) {
    Log::Error("Tag: " + tag + " is not defined.");
    return false;
  }
  obj.setTag(tag);
  return true;
}

}  // namespace engine

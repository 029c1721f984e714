/*
 * Keeps one process-wide, append-only list of tag names, scanned linearly by lookups and checked
 * before a tag is put on an object.
 */
#include "engine/core/tags.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {
// Built on the first call, so a static initializer in another source can already define tags.
std::vector<std::string>& Defined() {
  static std::vector<std::string> tags = {
      "Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController",
  };
  return tags;
}
}  // namespace

const std::vector<std::string>& Tags::All() {
  return Defined();
}

bool Tags::Define(std::string_view tag) {
  if (tag.empty()) {
    Log::Error("Tag: an empty name cannot be defined.");
    return false;
  }
  // Appending only keeps earlier indexes valid: the first new tag gets 7, after the built-in 0 to
  // 6.
  if (!IsDefined(tag)) Defined().emplace_back(tag);
  return true;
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

/*
 * Walks from the "settings" resource to "links" to the name and checks the type at each level, so
 * a missing or malformed entry ends in one error line and an empty string.
 */
#include "foundation/core/link_settings.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace shamble {

std::string LinkSetting(const std::string& name) {
  const auto* settings = engine::Resources::Json("settings");
  if (settings && settings->is_object()) {
    auto links = settings->find("links");
    if (links != settings->end() && links->is_object()) {
      auto it = links->find(name);
      if (it != links->end() && it->is_string()) return it->get<std::string>();
    }
  }
  engine::Log::Error("The settings have no link \"links\" / \"" + name + "\"");
  return "";
}

}  // namespace shamble

/*
 * Cuts the game's namespace only at the front of the name: "shamble::Box<shamble::Item>" becomes
 * "Box<shamble::Item>", and names from other namespaces stay whole.
 */
#include "foundation/core/singleton.h"

namespace shamble {

std::string SingletonTypeName(const std::type_info& type) {
  std::string name = engine::DemangledTypeName(type);
  constexpr std::string_view kGameNamespace = "shamble::";
  if (name.compare(0, kGameNamespace.size(), kGameNamespace) == 0) name.erase(0, kGameNamespace.size());
  return name;
}

}  // namespace shamble

/*
 * Keeps one process-wide map of shared materials that Get fills on demand and Find only reads;
 * clearing it drops the map's references, so a renderer still holding a material keeps it alive.
 */
#include "engine/presentation/material_library.h"

#include <map>

#include "engine/core/engine.h"

namespace engine {

namespace {

struct LibraryState {
  std::map<std::string, MaterialPtr> byName;
  bool resetHooked = false;
};

LibraryState& S() {
  static LibraryState s;
  return s;
}

}  // namespace

MaterialPtr MaterialLibrary::Get(const std::string& name) {
  auto& s = S();
  // Registers the reset handler once; the flag survives Clear, so later calls add no second one.
  if (!s.resetHooked) {
    s.resetHooked = true;
    Engine::resetting().Add([] { MaterialLibrary::Clear(); });
  }
  auto& slot = s.byName[name];
  if (!slot) slot = Material::Create(name);
  return slot;
}

MaterialPtr MaterialLibrary::Find(const std::string& name) {
  auto it = S().byName.find(name);
  return it == S().byName.end() ? nullptr : it->second;
}

void MaterialLibrary::Clear() {
  S().byName.clear();
}

}  // namespace engine

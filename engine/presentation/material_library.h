// The game's shared materials by name: every renderer given "Shield" holds the same instance, until
// it asks for its own copy (RendererComponent::material). Emptied by Engine::Reset.
#pragma once
#include <string>

#include "engine/presentation/material.h"

namespace engine {

class MaterialLibrary {
 public:
  // The shared material of that name, made (with no properties) on first ask.
  static MaterialPtr Get(const std::string& name);
  // The shared material of that name, or nullptr when none was made.
  static MaterialPtr Find(const std::string& name);
  static void Clear();
};

}  // namespace engine

// A full-screen pass on a camera: the rendered image is copied to the screen through a material.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/presentation/material.h"

namespace shamble {

class DummyEffect : public engine::Component {
 public:
  std::shared_ptr<engine::Material> mat;

  // How the window copies an image through a material; headless there is nothing to copy.
  using Blit = std::function<void(const engine::Material&)>;

  // When the camera's image is rendered (the window's post pass): the copy through `mat`.
  void OnRenderImage(const Blit& blit) const {
    if (mat && blit) blit(*mat);
  }
};

}  // namespace shamble

// A full-screen pass on a camera: the rendered image is copied to the screen through a material.
#pragma once
#include <memory>

#include "engine/core/object.h"
#include "engine/presentation/image_effect.h"
#include "engine/presentation/material.h"

namespace shamble {

class DummyEffect : public engine::Component, public engine::ImageEffect {
 public:
  std::shared_ptr<engine::Material> mat;

  // Each drawn frame once the camera's world is drawn (the window's image pass; never headless): the
  // copy through `mat`, none without one.
  void OnRenderImage(engine::ImageBlitter& blit) override {
    if (mat) blit.Blit(*mat);
  }
};

}  // namespace shamble

// Full-screen passes on a camera's image: a component on a camera's object that derives from
// ImageEffect is handed the window's blit once the world is drawn for that camera.
#pragma once
#include "engine/presentation/material.h"

namespace engine {

// What an image pass copies with: the picture drawn so far, copied back over the screen.
class ImageBlitter {
 public:
  virtual ~ImageBlitter() = default;
  // Copies the picture over the screen through `material`: modulated by its "_Color" (or "_TintColor"),
  // alpha blending between the picture and the tinted one; a plain copy when it has neither.
  virtual void Blit(const Material& material) = 0;
};

class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  // Each drawn frame, after the window drew the world for this camera and before the interface: only
  // on an enabled component of an enabled camera on an active object; never headless.
  virtual void OnRenderImage(ImageBlitter& blit) = 0;
};

}  // namespace engine

// The order in which a screen is drawn: the world, then every camera's image passes (ImageEffect), then
// the interface on top. The window implements the steps; a test can too.
#pragma once
#include "engine/core/engine.h"
#include "engine/presentation/image_effect.h"

namespace engine {

class ScreenRenderer : public Renderer, public ImageBlitter {
 public:
  // Draws the frame and shows it.
  void Render() override;
  // Draws the frame without showing it (a screenshot reads it afterwards).
  void DrawFrame();

 protected:
  // Clears and draws the scene as the cameras see it.
  virtual void DrawWorld() = 0;
  // Draws the interface canvases over the world.
  virtual void DrawOverlay() {}
  // Shows what was drawn.
  virtual void Present() {}
};

}  // namespace engine

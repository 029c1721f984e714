/*
 * Runs the overridable drawing steps in a fixed order, with Present left to Render alone.
 */
#include "engine/presentation/screen_renderer.h"

#include "engine/presentation/camera.h"

namespace engine {

void ScreenRenderer::Render() {
  DrawFrame();
  Present();
}

void ScreenRenderer::DrawFrame() {
  DrawWorld();
  Camera::RenderImageEffects(*this);
  DrawOverlay();
}

}  // namespace engine

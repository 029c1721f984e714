// Draws every UI canvas into the window with SDL2: images as coloured shapes (fills included), labels
// glyph by glyph from their shaped quads (SDL2_ttf, DejaVu Sans), canvas-group alpha and mask clips.
#pragma once
#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace engine {

class CanvasPainter {
 public:
  explicit CanvasPainter(SDL_Renderer* renderer);
  ~CanvasPainter();
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;
  // Paints all canvases over what is already drawn; `screenHeight` flips y (the UI's y is up).
  void Paint(int screenHeight);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

// Draws every UI canvas into the window with SDL2: images as coloured shapes (fills included; in the
// sprite's shape when they keep its aspect), labels glyph by glyph from their shaped quads (SDL2_ttf,
// DejaVu Sans), pictures (TextureImage), character models in their slots (ModelSlot) and particles
// (CanvasParticles) in the canvas's order, canvas-group alpha and mask clips. The window draws with it,
// and so does the off-screen canvas (SDL's software renderer) that gives a headless run its pixels.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/math.h"

struct SDL_Renderer;

namespace engine {

class GameObject;

// Where a model's world points land in pixels (y up); false for a point that cannot be drawn (behind
// the camera).
class ModelProjection {
 public:
  virtual ~ModelProjection() = default;
  virtual bool ToScreen(const Vector3& world, Vector2& pixels) const = 0;
};

class CanvasPainter {
 public:
  explicit CanvasPainter(SDL_Renderer* renderer);
  ~CanvasPainter();
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;
  // Paints all canvases over what is already drawn; `screenHeight` flips y (the UI's y is up).
  void Paint(int screenHeight);
  // The same, but only the pixels of the rectangle at (x, y), w × h (window pixels, y down): those come
  // out as a whole Paint draws them, the rest is left as it was.
  void PaintRegion(int screenHeight, int x, int y, int w, int h);
  // Fills a convex polygon of `n` points given in screen pixels (y up) with an RGBA colour.
  void FillPolygon(const float* xy, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                   int screenHeight);
  // Draws the renderers of `root` (and with `children` those under it) on the layers of `mask`, active
  // and enabled: a mesh's triangles, or a standing figure (body, head, face on its forward side) for a
  // renderer without one, in its material's "_Color".
  void PaintModel(const GameObject& root, int mask, const ModelProjection& projection, int screenHeight,
                  bool children = true);
  // Draws one line of text (ASCII and UTF-8) with its baseline's left end at (x, y) in screen pixels
  // (y up), `size` pixels high, with the glyphs the canvases use; returns the width drawn.
  float DrawText(float x, float y, float size, const char* utf8, std::uint8_t r, std::uint8_t g,
                 std::uint8_t b, int screenHeight);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

// Draws every UI canvas into the window with SDL2: images as coloured shapes (fills included; in the
// sprite's shape when they keep its aspect), labels glyph by glyph from their shaped quads (SDL2_ttf,
// DejaVu Sans), canvas-group alpha and mask clips.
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
  // Fills a convex polygon of `n` points given in screen pixels (y up) with an RGBA colour.
  void FillPolygon(const float* xy, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                   int screenHeight);
  // Draws one line of text (ASCII and UTF-8) with its baseline's left end at (x, y) in screen pixels
  // (y up), `size` pixels high, with the glyphs the canvases use; returns the width drawn.
  float DrawText(float x, float y, float size, const char* utf8, std::uint8_t r, std::uint8_t g,
                 std::uint8_t b, int screenHeight);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

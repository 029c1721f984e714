// Pictures held in memory: a texture image of RGBA pixels (rows counted from the bottom, as the screen's
// y), a render texture a camera draws into, and a sprite cut from a texture (a grid of segments).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;

// Width × height pixels of 8-bit red, green, blue and alpha; row 0 is the bottom one.
class Texture2D {
 public:
  // Sizes below 1 pixel count as 1, sides over 8192 pixels are cut to that (with a warning); the
  // picture starts transparent black.
  Texture2D(int width, int height);
  static std::shared_ptr<Texture2D> Create(int width, int height) {
    return std::make_shared<Texture2D>(width, height);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel's colour; transparent black outside the picture.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // The four bytes of a pixel (nullptr outside), and the whole picture row by row from the bottom.
  const std::uint8_t* Pixel(int x, int y) const;
  std::uint8_t* Pixel(int x, int y);
  const std::vector<std::uint8_t>& bytes() const { return rgba_; }
  // Writable bytes (counts as a change of the picture).
  std::vector<std::uint8_t>& bytes() {
    ++version_;
    return rgba_;
  }
  // Changes with every write (an image showing the picture uploads it again then).
  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }
  void Fill(const Color& c);
  // Copies the w × h block of `from` at (sx, sy) to (dx, dy) here, cut to both pictures.
  void CopyBlock(const Texture2D& from, int sx, int sy, int w, int h, int dx, int dy);
  // The picture as a PNG file's bytes; false (and a log line) when this build cannot write PNG.
  bool EncodeToPNG(std::vector<std::uint8_t>& out) const;
  // Writes the PNG to `path` (replacing the file); false with a log line on failure.
  bool WritePNG(const std::string& path) const;

 private:
  int width_, height_;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t version_ = 0;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

// What a camera with a target texture draws into instead of the screen. Headless nothing is drawn: the
// texture records which camera filled it and in which frame.
class RenderTexture {
 public:
  RenderTexture(int width, int height) : picture_(width, height) {}
  static std::shared_ptr<RenderTexture> Create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
  }
  int width() const { return picture_.width(); }
  int height() const { return picture_.height(); }
  // The picture as last drawn (the window's cameras draw into it; headless it stays as it was).
  const Texture2D& picture() const { return picture_; }
  Texture2D& picture() { return picture_; }
  // The frame in which a camera last filled it (-1: never), and that camera (nullptr once destroyed).
  std::int64_t filledFrame() const { return filledFrame_; }
  int fillCount() const { return fillCount_; }
  const Camera* filledBy() const { return filledBy_; }
  // Changes each time the picture is drawn again (an image showing it uploads it once per change).
  std::uint64_t version() const { return version_ + picture_.version(); }
  void MarkFilled(const Camera* by, std::int64_t frame);
  void ForgetCamera(const Camera* c) {
    if (filledBy_ == c) filledBy_ = nullptr;
  }

  // The entry `index` of a list of render textures: nullptr and one warning naming `who` for an index
  // outside the list (or an empty entry).
  static std::shared_ptr<RenderTexture> Pick(const std::vector<std::shared_ptr<RenderTexture>>& list,
                                             int index, const std::string& who);

 private:
  Texture2D picture_;
  std::int64_t filledFrame_ = -1;
  int fillCount_ = 0;
  const Camera* filledBy_ = nullptr;
  std::uint64_t version_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// A rectangle of a texture, in pixels from its bottom left, with a pivot in units of the rectangle.
class Sprite {
 public:
  Texture2DPtr texture;
  struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
  } rect;
  Vector2 pivot{0.5f, 0.5f};

  static std::shared_ptr<Sprite> Create(Texture2DPtr texture, PixelRect rect, Vector2 pivot);
  // The cell `coord` of `texture` cut in a grid of `grid` cells (whole numbers; fractions dropped): cells
  // of width / grid.x by height / grid.y pixels (integer division), pivot (0, 0). nullptr with one
  // warning for no texture, a grid with a side below 1, or a cell outside the grid.
  static std::shared_ptr<Sprite> Segment(Texture2DPtr texture, Vector2 grid, Vector2 coord);
  // The sprite's pixel at (x, y) of its rectangle.
  Color GetPixel(int x, int y) const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine

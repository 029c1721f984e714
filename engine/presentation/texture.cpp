/*
 * Keeps pictures as RGBA bytes in one array, bottom row first, and fills, copies and PNG-encodes
 * them. Access by coordinate goes through Pixel, which checks the bounds and, in its writable
 * form, raises the version by which a viewer notices a change. Sprites hold no pixels: they read a
 * rectangle of a shared texture.
 */
#include "engine/presentation/texture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"

namespace engine {

namespace {
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

namespace {
constexpr int kMaxSide = 8192;
// Zero and negative sizes become 1 without a warning, so no picture is empty. With both sides at
// the limit a picture takes 8192 × 8192 × 4 = 268,435,456 bytes.
int Side(int v, const char* what) {
  if (v > kMaxSide) {
    Log::Warning(std::string("Texture: a ") + what + " of " + std::to_string(v) + " pixels is cut to " +
                 std::to_string(kMaxSide));
    return kMaxSide;
  }
  return std::max(1, v);
}
}  // namespace

// Members are initialised in the order of their declaration, so width_ and height_ must stay
// declared ahead of rgba_, whose size uses the cut values.
Texture2D::Texture2D(int width, int height)
    : width_(Side(width, "width")),
      height_(Side(height, "height")),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

const std::uint8_t* Texture2D::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  return rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
}

std::uint8_t* Texture2D::Pixel(int x, int y) {
  // The version rises when the pointer is handed out, even if the pixel is outside and the result
  // is null. A later write through a kept pointer needs MarkChanged.
  ++version_;
  return const_cast<std::uint8_t*>(static_cast<const Texture2D&>(*this).Pixel(x, y));
}

Color Texture2D::GetPixel(int x, int y) const {
  const std::uint8_t* p = Pixel(x, y);
  if (!p) return {0, 0, 0, 0};
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (std::uint8_t* p = Pixel(x, y)) {
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
  }
}

void Texture2D::Fill(const Color& c) {
  ++version_;
  const std::uint8_t b[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  for (std::size_t i = 0; i < rgba_.size(); i += 4) std::copy(b, b + 4, rgba_.begin() + i);
}

void Texture2D::CopyBlock(const Texture2D& from, int sx, int sy, int w, int h, int dx, int dy) {
  ++version_;
  if (&from != this) {
    // Row by row, the block cut to both pictures (a copy within one picture goes pixel by pixel below).
    const auto lo = [](std::int64_t a, std::int64_t b) { return std::max<std::int64_t>({0, -a, -b}); };
    // The first offsets at which source and target are both inside: sx = -2 and dx = 3 give i0 =
    // 2, which reads column 0 and writes column 5. The sums are 64-bit so that extreme arguments
    // do not overflow.
    const std::int64_t i0 = lo(sx, dx), j0 = lo(sy, dy);
    const std::int64_t i1 =
        std::min<std::int64_t>({w, std::int64_t{from.width_} - sx, std::int64_t{width_} - dx});
    const std::int64_t j1 =
        std::min<std::int64_t>({h, std::int64_t{from.height_} - sy, std::int64_t{height_} - dy});
    for (std::int64_t j = j0; j < j1 && i0 < i1; ++j)
      std::copy_n(from.Pixel(static_cast<int>(sx + i0), static_cast<int>(sy + j)), (i1 - i0) * 4,
                  Pixel(static_cast<int>(dx + i0), static_cast<int>(dy + j)));
    return;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* s = from.Pixel(sx + x, sy + y);
      std::uint8_t* d = Pixel(dx + x, dy + y);
      if (s && d) std::copy(s, s + 4, d);
    }
  }
}

bool Texture2D::EncodeToPNG(std::vector<std::uint8_t>& out) const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_RGBA;
  // Our row 0 is the bottom one, a PNG's the top one: a negative stride says the buffer is bottom-up.
  const std::uint8_t* rows = rgba_.data();
  const png_int_32 stride = -static_cast<png_int_32>(width_) * 4;
  png_alloc_size_t size = 0;
  // Without a buffer this call only reports the size needed. The second call writes the bytes, and
  // the last resize trims to what was written.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows, stride, nullptr)) {
    Log::Error(std::string("Texture: cannot encode PNG: ") + image.message);
    return false;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows, stride, nullptr)) {
    Log::Error(std::string("Texture: cannot encode PNG: ") + image.message);
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

bool Texture2D::WritePNG(const std::string& path) const {
  std::vector<std::uint8_t> bytes;
  // Encoding comes before opening, because opening truncates: a picture that cannot be encoded
  // leaves an existing file as it was.
  if (!EncodeToPNG(bytes)) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so the test below also catches errors that appear only then.
  f.close();
  if (!f) {
    Log::Error("Texture: cannot write " + path);
    return false;
  }
  return true;
}

void RenderTexture::MarkFilled(const Camera* by, std::int64_t frame) {
  filledBy_ = by;
  filledFrame_ = frame;
  ++fillCount_;
  ++version_;
}

std::shared_ptr<RenderTexture> RenderTexture::Pick(const std::vector<std::shared_ptr<RenderTexture>>& list,
                                                   int index, const std::string& who) {
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)]) {
    Log::Warning(who + ": no render texture at index " + std::to_string(index) + " (" +
                 std::to_string(list.size()) + " in the list)");
    return nullptr;
  }
  return list[static_cast<std::size_t>(index)];
}

std::shared_ptr<Sprite> Sprite::Create(Texture2DPtr texture, PixelRect rect, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

std::shared_ptr<Sprite> Sprite::Segment(Texture2DPtr texture, Vector2 grid, Vector2 coord) {
  // Fractions drop toward zero: 2.9 is 2 and -0.5 is 0. NaN and infinity become -1, which both
  // range checks refuse, and the clamp keeps the cast defined.
  const auto whole = [](float v) {
    return std::isfinite(v) ? static_cast<long long>(std::clamp(v, -1e9f, 1e9f)) : -1LL;
  };
  const long long gx = whole(grid.x), gy = whole(grid.y), cx = whole(coord.x), cy = whole(coord.y);
  if (!texture) {
    Log::Warning("Sprite segment: no texture");
    return nullptr;
  }
  if (gx < 1 || gy < 1) {
    Log::Warning("Sprite segment: a grid of " + std::to_string(gx) + " x " + std::to_string(gy) +
                 " cells has no cell");
    return nullptr;
  }
  if (cx < 0 || cy < 0 || cx >= gx || cy >= gy) {
    Log::Warning("Sprite segment: cell " + std::to_string(cx) + ", " + std::to_string(cy) +
                 " is outside the grid of " + std::to_string(gx) + " x " + std::to_string(gy));
    return nullptr;
  }
  // A texture 100 pixels wide in 3 columns has cells of 33: cell 2 starts at 66, and pixel column
  // 99 belongs to no cell.
  const int w = static_cast<int>(texture->width() / gx), h = static_cast<int>(texture->height() / gy);
  return Create(std::move(texture), {static_cast<int>(w * cx), static_cast<int>(h * cy), w, h}, {0, 0});
}

Color Sprite::GetPixel(int x, int y) const {
  if (!texture || x < 0 || y < 0 || x >= rect.width || y >= rect.height) return {0, 0, 0, 0};
  return texture->GetPixel(rect.x + x, rect.y + y);
}

}  // namespace engine

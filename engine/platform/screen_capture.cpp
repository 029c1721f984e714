#include "engine/platform/screen_capture.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/canvas_painter.h"
#include "engine/presentation/camera.h"

#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>
#endif

namespace engine {

namespace {

#ifdef SHAMBLE_HAVE_SDL2
// The canvases drawn by SDL's software renderer into a surface of the screen's size.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<CanvasPainter> painter;
  std::unique_ptr<Texture2D> picture;
  std::int64_t drawnFrame = -1;
  int drawn[4] = {0, 0, 0, 0};  // the block drawn in drawnFrame: x0, y0, x1, y1

  ~Offscreen() { Free(); }
  void Free() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
    picture.reset();
    drawnFrame = -1;
  }
  bool Fit(int w, int h) {
    if (surface && surface->w == w && surface->h == h) return true;
    Free();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
      Log::Error(std::string("Screen capture: no off-screen canvas: ") + SDL_GetError());
      Free();
      return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    painter = std::make_unique<CanvasPainter>(renderer);
    picture = std::make_unique<Texture2D>(w, h);
    return true;
  }
  // The picture with at least the block x0 <= x < x1, y0 <= y < y1 (pixels from the bottom left, cut to
  // the screen) drawn this frame: a block read paints just its own pixels, and what was drawn this
  // frame is not drawn again.
  const Texture2D* Draw(int x0, int y0, int x1, int y1) {
    const int w = Screen::width(), h = Screen::height();
    if (!Fit(w, h)) return nullptr;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, w);
    y1 = std::min(y1, h);
    if (x0 >= x1 || y0 >= y1) return picture.get();
    if (drawnFrame == Time::frameCount() && x0 >= drawn[0] && y0 >= drawn[1] && x1 <= drawn[2] &&
        y1 <= drawn[3])
      return picture.get();
    if (drawnFrame == Time::frameCount()) {
      // Another block in a frame already drawn in part: the union of both.
      x0 = std::min(x0, drawn[0]);
      y0 = std::min(y0, drawn[1]);
      x1 = std::max(x1, drawn[2]);
      y1 = std::max(y1, drawn[3]);
    }
    drawnFrame = Time::frameCount();
    drawn[0] = x0, drawn[1] = y0, drawn[2] = x1, drawn[3] = y1;
    // As the window draws a frame with no world painter: sand, then the canvases. The surface's first
    // row is the top one; the picture's the bottom one.
    const SDL_Rect region{x0, h - y1, x1 - x0, y1 - y0};
    SDL_SetRenderDrawColor(renderer, 236, 214, 160, 255);
    if (region.w == w && region.h == h) {
      SDL_RenderClear(renderer);
      painter->Paint(h);
    } else {
      // The sand as a clear lays it, on the region alone.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer, &region);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      painter->PaintRegion(h, region.x, region.y, region.w, region.h);
    }
    SDL_RenderPresent(renderer);
    auto& bytes = picture->bytes();
    const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
    const auto rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row)
      std::copy_n(
          src + static_cast<std::size_t>(h - 1 - row) * surface->pitch + static_cast<std::size_t>(x0) * 4,
          rowBytes, bytes.begin() + (static_cast<std::ptrdiff_t>(row) * w + x0) * 4);
    return picture.get();
  }
  const Texture2D* Draw() { return Draw(0, 0, Screen::width(), Screen::height()); }
};

Offscreen& Off() {
  static Offscreen o;
  return o;
}

[[maybe_unused]] const bool kResetHook = [] {
  Engine::resetting().Add([] { Off().Free(); });
  return true;
}();
#endif

}  // namespace

const Texture2D* ScreenCapture::Frame() {
  if (auto* window = dynamic_cast<FramePixels*>(Engine::renderer()); window && !Engine::isHeadless())
    if (const Texture2D* p = window->FramePicture()) return p;
#ifdef SHAMBLE_HAVE_SDL2
  return Off().Draw();
#else
  return nullptr;
#endif
}

bool ScreenCapture::ReadPixels(int x, int y, int w, int h, Texture2D& into, int dx, int dy) {
  const Texture2D* frame = nullptr;
  if (auto* window = dynamic_cast<FramePixels*>(Engine::renderer()); window && !Engine::isHeadless())
    frame = window->FramePicture();
#ifdef SHAMBLE_HAVE_SDL2
  // Off screen only the pixels read are painted: the block cut to both pictures.
  if (!frame) {
    const std::int64_t x0 = std::max<std::int64_t>({x, std::int64_t{x} - dx, 0});
    const std::int64_t y0 = std::max<std::int64_t>({y, std::int64_t{y} - dy, 0});
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + w, std::int64_t{x} - dx + into.width());
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + h, std::int64_t{y} - dy + into.height());
    const auto cut = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 1 << 30)); };
    frame = Off().Draw(cut(x0), cut(y0), cut(x1), cut(y1));
  }
#endif
  if (!frame) return false;
  into.CopyBlock(*frame, x, y, w, h, dx, dy);
  return true;
}

void ScreenCapture::Release() {
#ifdef SHAMBLE_HAVE_SDL2
  Off().Free();
#endif
}

void FrameBlockReader::Begin(int width, int height, const Texture2D* source) {
  image_ = Texture2D::Create(width, height);
  source_ = source;
  block_ = image_->width() / 10;
  if (block_ < 1) {
    Log::Warning("Frame reader: a picture " + std::to_string(width) +
                 " pixels wide has no block size (width / 10); it is read in one block");
    block_ = std::max(image_->width(), image_->height());
  }
  x_ = y_ = blocks_ = 0;
}

bool FrameBlockReader::Step() {
  if (done()) return false;
  if (source_)
    image_->CopyBlock(*source_, x_, y_, block_, block_, x_, y_);
  else
    ScreenCapture::ReadPixels(x_, y_, block_, block_, *image_, x_, y_);
  ++blocks_;
  y_ += block_;
  if (y_ >= image_->height()) {
    y_ = 0;
    x_ += block_;
  }
  return !done();
}

}  // namespace engine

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
  const Texture2D* Draw() {
    const int w = Screen::width(), h = Screen::height();
    if (!Fit(w, h)) return nullptr;
    if (drawnFrame == Time::frameCount()) return picture.get();
    drawnFrame = Time::frameCount();
    // As the window draws a frame with no world painter: sand, then the canvases.
    SDL_SetRenderDrawColor(renderer, 236, 214, 160, 255);
    SDL_RenderClear(renderer);
    painter->Paint(h);
    SDL_RenderPresent(renderer);
    // The surface's first row is the top one; the picture's the bottom one.
    auto& bytes = picture->bytes();
    const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
    for (int row = 0; row < h; ++row)
      std::copy_n(src + static_cast<std::size_t>(h - 1 - row) * surface->pitch,
                  static_cast<std::size_t>(w) * 4, bytes.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
    return picture.get();
  }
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
  const Texture2D* frame = Frame();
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

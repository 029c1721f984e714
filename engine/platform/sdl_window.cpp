/*
 * Runs the desktop window through SDL and redraws the frame when its pixels are wanted back. Open
 * sets up SDL, the window, its renderer and a hook that fills the cameras' render textures; Impl
 * owns all of these and tears them down. Drawing goes through DrawWorld, DrawOverlay and Present,
 * while FramePicture and SaveScreenshot call DrawFrame before they read. Callers count pixels from
 * the bottom left and SDL from the top left, so heights are flipped where the two meet. Without
 * SDL, Open fails and the remaining methods are stubs.
 */
#include "engine/platform/sdl_window.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/canvas_painter.h"
#include "engine/platform/material_blit.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/renderer.h"
#include "engine/presentation/texture.h"

#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>
#endif
#ifdef SHAMBLE_HAVE_SDL2_IMAGE
#include <SDL_image.h>
#endif

namespace engine {

#ifdef SHAMBLE_HAVE_SDL2
namespace {
// A camera's render texture drawn by SDL's software renderer: the camera's background, then the models
// on its layers as it sees them.
struct TextureCanvas {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<CanvasPainter> painter;
  ~TextureCanvas() { Free(); }
  void Free() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
  }
  // Keeps the surface while the size holds and otherwise rebuilds all three parts. The window's
  // one canvas serves every camera, so cameras with textures of different sizes make it rebuild at
  // each switch. On failure nothing half made is left, and the next call tries again.
  bool Fit(int w, int h) {
    if (surface && surface->w == w && surface->h == h) return true;
    Free();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
      Free();
      return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    painter = std::make_unique<CanvasPainter>(renderer);
    return true;
  }
};

class CameraProjection : public ModelProjection {
 public:
  CameraProjection(const Camera& c, int w, int h)
      : cam_(c), w_(static_cast<float>(w)), h_(static_cast<float>(h)) {}
  // Scales the viewport position, 0 to 1 across the camera's view, to pixels from the bottom left:
  // (0.5, 0.25) on a 200 × 100 texture gives (100, 25). px is written even when the result is
  // false, which means the point's depth is not strictly between the clip planes.
  bool ToScreen(const Vector3& world, Vector2& px) const override {
    const Vector3 v = cam_.WorldToViewportPoint(world);
    px = {v.x * w_, v.y * h_};
    return v.z > cam_.nearClipPlane && v.z < cam_.farClipPlane;
  }

 private:
  const Camera& cam_;
  float w_, h_;
};

// Every live renderer on the camera's layers, as the camera sees it.
void DrawCameraInto(TextureCanvas& tc, Camera& cam, RenderTexture& target) {
  const int w = target.width(), h = target.height();
  if (!tc.Fit(w, h)) return;
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  const Color bg = cam.backgroundColor;
  SDL_SetRenderDrawColor(tc.renderer, b(bg.r), b(bg.g), b(bg.b), b(bg.a));
  SDL_RenderClear(tc.renderer);
  CameraProjection proj(cam, w, h);
  detail::ForEachLiveComponent([&](Component* c) {
    auto* r = dynamic_cast<RendererComponent*>(c);
    if (!r || !r->isActiveAndEnabled() || !cam.Sees(r->gameObject()->layer())) return;
    tc.painter->PaintModel(*r->gameObject(), cam.cullingMask, proj, h, false);
  });
  // Drawing calls may still be queued; presenting flushes them into the surface before its pixels
  // are read.
  SDL_RenderPresent(tc.renderer);
  auto& bytes = target.picture().bytes();
  const auto* src = static_cast<const std::uint8_t*>(tc.surface->pixels);
  // The surface's first row is the top one and the texture's the bottom one, so rows are copied in
  // reverse: with h = 4, row 0 takes surface row 3. The source steps by pitch, since a surface row
  // may be padded.
  for (int row = 0; row < h; ++row)
    std::copy_n(src + static_cast<std::size_t>(h - 1 - row) * tc.surface->pitch,
                static_cast<std::size_t>(w) * 4, bytes.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
}
}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<CanvasPainter> painter;
  TextureCanvas textureCanvas;
  std::unique_ptr<Texture2D> frame;
  SDL_Surface* readback = nullptr;  // the window's pixels as read, kept while the size holds
  std::int64_t frameRead = -1;
  bool reading = false;
  // The texture drawer goes first because it holds a raw pointer to this object. The painter goes
  // before its renderer and the renderer before its window; SDL_Quit comes last, as the others
  // need SDL still running.
  ~Impl() {
    Camera::SetTextureDrawer(nullptr);
    if (readback) SDL_FreeSurface(readback);
    textureCanvas.Free();
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// width and height size only the window; the drawing size comes from Screen. An accelerated
// renderer is tried first, then the software one, so a machine without a usable graphics driver
// can still get a window.
std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // From here on an early return destroys Impl, which frees what exists so far and calls SDL_Quit
  // to balance SDL_Init. The error text is copied before that happens.
  w->impl_ = std::make_unique<Impl>();
  w->impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!w->impl_->window) {
    error = SDL_GetError();
    return nullptr;
  }
  w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!w->impl_->renderer)
    w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->impl_->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  // The phone's screen, letterboxed and scaled to the window; pointer events arrive in its pixels.
  w->width_ = Screen::width();
  w->height_ = Screen::height();
  SDL_RenderSetLogicalSize(w->impl_->renderer, w->width_, w->height_);
  SDL_SetRenderDrawBlendMode(w->impl_->renderer, SDL_BLENDMODE_BLEND);
  w->impl_->painter = std::make_unique<CanvasPainter>(w->impl_->renderer);
  Impl* impl = w->impl_.get();
  Camera::SetTextureDrawer(
      [impl](Camera& cam, RenderTexture& target) { DrawCameraInto(impl->textureCanvas, cam, target); });
  return w;
}

SdlWindow::~SdlWindow() = default;

namespace {
std::string KeyName(SDL_Keycode k) {
  if (k == SDLK_ESCAPE) return "escape";
  if (k == SDLK_UP) return "up";
  if (k == SDLK_DOWN) return "down";
  if (k == SDLK_LEFT) return "left";
  if (k == SDLK_RIGHT) return "right";
  if (k == SDLK_SPACE) return "space";
  if (k == SDLK_RETURN) return "return";
  const char* n = SDL_GetKeyName(k);
  std::string s = n ? n : "";
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// Drains the whole event queue even after a quit, so events queued behind it still reach the
// sinks. Pointer y is flipped against height_: in a screen 200 high, SDL's y = 30 is reported as
// 170.
bool SdlWindow::Pump() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_KEYDOWN:
        if (key_ && !e.key.repeat) key_(KeyName(e.key.keysym.sym), true);
        break;
      case SDL_KEYUP:
        if (key_) key_(KeyName(e.key.keysym.sym), false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          // Tracked even without a sink, because this flag decides whether motion is reported as a
          // drag (1) or a hover (3).
          mouseDown_ = true;
          if (pointer_) pointer_(0, static_cast<float>(e.button.x), static_cast<float>(height_ - e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // With no button down the mouse only hovers; a touch screen's motion is not a hover.
        if (pointer_ && (mouseDown_ || e.motion.which != SDL_TOUCH_MOUSEID))
          pointer_(mouseDown_ ? 1 : 3, static_cast<float>(e.motion.x),
                   static_cast<float>(height_ - e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = false;
          if (pointer_) pointer_(2, static_cast<float>(e.button.x), static_cast<float>(height_ - e.button.y));
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::SetFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::SetFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_LEAVE && pointer_) pointer_(4, 0, 0);
        break;
      default:
        break;
    }
  }
  return open;
}

void SdlWindow::DrawRect(float x, float y, float w, float h, unsigned char r, unsigned char g,
                         unsigned char b) {
  SDL_SetRenderDrawColor(impl_->renderer, r, g, b, 255);
  SDL_Rect rect{static_cast<int>(x), static_cast<int>(height_ - y - h), static_cast<int>(w),
                static_cast<int>(h)};
  SDL_RenderFillRect(impl_->renderer, &rect);
}

void SdlWindow::FillPolygon(const float* xy, int n, unsigned char r, unsigned char g, unsigned char b,
                            unsigned char a) {
  impl_->painter->FillPolygon(xy, n, r, g, b, a, height_);
}

float SdlWindow::DrawText(float x, float y, float size, const char* utf8, unsigned char r, unsigned char g,
                          unsigned char b) {
  return impl_->painter->DrawText(x, y, size, utf8, r, g, b, height_);
}

void SdlWindow::DrawWorld() {
  if (width_ != Screen::width() || height_ != Screen::height()) {
    width_ = Screen::width();
    height_ = Screen::height();
    SDL_RenderSetLogicalSize(impl_->renderer, width_, height_);
  }
  SDL_SetRenderDrawColor(impl_->renderer, 20, 20, 24, 255);  // the letterbox bars
  SDL_RenderClear(impl_->renderer);
  DrawRect(0, 0, static_cast<float>(width_), static_cast<float>(height_), 236, 214, 160);  // sand
  if (drawer_) drawer_(*this);
  // Pictures the canvases may show.
  Camera::FillRenderTextures();
}

// Redraws instead of reading what was presented, since SDL leaves the back buffer undefined after
// a present. The result is kept by frame number, so later calls in the same frame reuse it; a
// failed read is not kept, and the next call draws again.
const Texture2D* SdlWindow::FramePicture() {
  Impl& m = *impl_;
  // Something drawn inside DrawFrame may ask for the frame itself; nullptr stops the recursion,
  // and ScreenCapture then turns to its off-screen canvas.
  if (m.reading) return nullptr;
  if (m.frame && m.frameRead == Time::frameCount()) return m.frame.get();
  m.reading = true;
  DrawFrame();
  m.reading = false;
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(m.renderer, &ow, &oh) != 0 || ow < 1 || oh < 1) return nullptr;
  // With the logical size dropped, the read covers the real output, bars included. It is put back
  // before the result is checked, so a failed read leaves later drawing at its usual scale.
  SDL_RenderSetLogicalSize(m.renderer, 0, 0);
  SDL_RenderSetViewport(m.renderer, nullptr);
  if (m.readback && (m.readback->w != ow || m.readback->h != oh)) {
    SDL_FreeSurface(m.readback);
    m.readback = nullptr;
  }
  if (!m.readback) m.readback = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* s = m.readback;
  const bool ok =
      s && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  SDL_RenderSetLogicalSize(m.renderer, width_, height_);
  if (!ok) {
    Log::Error(std::string("Window: cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  if (!m.frame || m.frame->width() != width_ || m.frame->height() != height_)
    m.frame = std::make_unique<Texture2D>(width_, height_);
  // The screen's pixels in the letterboxed, scaled window: each one's centre sampled.
  const float scale = std::min(static_cast<float>(ow) / width_, static_cast<float>(oh) / height_);
  // The left and top bars. A 100 × 200 screen in a 400 × 400 output has scale 2, ox = 100 and oy =
  // 0; screen pixel x = 0 then reads column 101, and row 0, the bottom one, reads output row 399.
  const float ox = (ow - width_ * scale) * 0.5f, oy = (oh - height_ * scale) * 0.5f;
  auto& bytes = m.frame->bytes();
  const auto* src = static_cast<const std::uint8_t*>(s->pixels);
  for (int row = 0; row < height_; ++row) {
    const int sy = std::clamp(static_cast<int>(oy + (height_ - 1 - row + 0.5f) * scale), 0, oh - 1);
    for (int x = 0; x < width_; ++x) {
      const int sx = std::clamp(static_cast<int>(ox + (x + 0.5f) * scale), 0, ow - 1);
      std::copy_n(src + static_cast<std::size_t>(sy) * s->pitch + static_cast<std::size_t>(sx) * 4, 4,
                  bytes.begin() + (static_cast<std::ptrdiff_t>(row) * width_ + x) * 4);
    }
  }
  m.frameRead = Time::frameCount();
  return m.frame.get();
}

void SdlWindow::Blit(const Material& material) {
  BlitThroughMaterial(impl_->renderer, material, width_, height_);
}

void SdlWindow::DrawOverlay() {
  impl_->painter->Paint(height_);
}

void SdlWindow::Present() {
  SDL_RenderPresent(impl_->renderer);
}

bool SdlWindow::SaveScreenshot(const std::string& path) {
  DrawFrame();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0) return false;
  // Read the whole window, bars included: drop the logical scaling for the read.
  SDL_RenderSetLogicalSize(impl_->renderer, 0, 0);
  SDL_RenderSetViewport(impl_->renderer, nullptr);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Each step runs only if the one before it worked, so a missing surface is never read into or
  // saved. Without SDL_image the file is a BMP whatever the path's extension.
  bool ok =
      s && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
#ifdef SHAMBLE_HAVE_SDL2_IMAGE
  ok = ok && IMG_SavePNG(s, path.c_str()) == 0;
#else
  ok = ok && SDL_SaveBMP(s, path.c_str()) == 0;
#endif
  if (!ok) Log::Error(std::string("Screenshot: ") + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  SDL_RenderSetLogicalSize(impl_->renderer, width_, height_);
  return ok;
}
#else
struct SdlWindow::Impl {};
// Open is the only way to make an SdlWindow, so in this build no instance exists and the stubs
// below only satisfy the declarations.
std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string&, int, int, std::string& error) {
  error = "this build has no window support";
  return nullptr;
}
SdlWindow::~SdlWindow() = default;
bool SdlWindow::Pump() {
  return false;
}
bool SdlWindow::SaveScreenshot(const std::string&) {
  return false;
}
void SdlWindow::DrawWorld() {}
void SdlWindow::DrawOverlay() {}
void SdlWindow::Present() {}
void SdlWindow::Blit(const Material&) {}
const Texture2D* SdlWindow::FramePicture() {
  return nullptr;
}
void SdlWindow::DrawRect(float, float, float, float, unsigned char, unsigned char, unsigned char) {}
void SdlWindow::FillPolygon(const float*, int, unsigned char, unsigned char, unsigned char, unsigned char) {}
float SdlWindow::DrawText(float, float, float, const char*, unsigned char, unsigned char, unsigned char) {
  return 0;
}
#endif

}  // namespace engine

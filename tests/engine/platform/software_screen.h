// A square picture drawn by SDL's software renderer into a surface of its own (no display needed), for
// tests of what the window draws.
#pragma once
#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::test_support {

class SoftwareScreen {
 public:
  explicit SoftwareScreen(int size) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) ADD_FAILURE() << SDL_GetError();
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (surface_ && !renderer_) ADD_FAILURE() << SDL_GetError();
  }
  ~SoftwareScreen() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The pixel's red, green, blue and alpha bytes; rows counted from the top.
  const Uint8* Pixel(int x, int rowFromTop) const {
    return static_cast<const Uint8*>(surface_->pixels) + rowFromTop * surface_->pitch + x * 4;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::test_support
#endif

// The window's image pass on SDL's software renderer (no display needed): a tinted material multiplies
// the picture's colours, its alpha fades the tint, and a material without a colour leaves it as drawn.
#include "engine/platform/material_blit.h"

#include <gtest/gtest.h>

#include "engine/presentation/material.h"
#include "tests/engine/platform/software_screen.h"

#ifdef SHAMBLE_HAVE_SDL2
namespace engine {
namespace {

class MaterialBlitTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 16;
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // The picture: one colour, then the pass through `m`; the pixel in the middle afterwards.
  SDL_Color Through(const Material& m) {
    SDL_SetRenderDrawColor(renderer, 200, 100, 40, 255);
    SDL_RenderClear(renderer);
    BlitThroughMaterial(renderer, m, kSize, kSize);
    SDL_RenderPresent(renderer);
    const auto* px =
        static_cast<const Uint8*>(surface->pixels) + (kSize / 2) * surface->pitch + (kSize / 2) * 4;
    return SDL_Color{px[0], px[1], px[2], px[3]};
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(MaterialBlitTest, TheTintMultipliesThePictureAndItsAlphaFadesIt) {
  struct Case {
    const char* property;
    Color tint;
    int r, g, b;
  };
  const Case cases[] = {
      {"_Color", Color(1, 1, 1), 200, 100, 40},
      {"_Color", Color(0.5f, 1, 0), 100, 100, 0},
      {"_Color", Color(0, 0, 0, 0.5f), 100, 50, 20},
      {"_Color", Color(0, 0, 0, 0), 200, 100, 40},
      {"_TintColor", Color(1, 0.5f, 1), 200, 50, 40},
      {"_Cutoff", Color(0, 0, 0), 200, 100, 40},  // no colour the pass knows: a plain copy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    Material m("Pass");
    m.SetColor(c.property, c.tint);
    const SDL_Color got = Through(m);
    EXPECT_NEAR(got.r, c.r, 1);
    EXPECT_NEAR(got.g, c.g, 1);
    EXPECT_NEAR(got.b, c.b, 1);
  }
  const SDL_Color plain = Through(Material("Plain"));
  EXPECT_EQ(plain.r, 200);
  EXPECT_EQ(plain.g, 100);
  EXPECT_EQ(plain.b, 40);
}

}  // namespace
}  // namespace engine
#endif

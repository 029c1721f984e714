// The canvas drawn by SDL's software renderer into a surface (no display needed): masks clip what
// is under them, and a mask scrolled out of view hides its content instead of showing all of it.
#include "engine/platform/canvas_painter.h"

#include <gtest/gtest.h>

#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

class CanvasPainterTest : public UiTest {
 protected:
  static constexpr int kSize = 200;
  void SetUp() override {
    UiTest::SetUp();
    Screen::SetResolution(kSize, kSize);
    canvas->referenceResolution = {kSize, kSize};
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    UiTest::TearDown();
  }
  void Paint() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    CanvasPainter painter(renderer);
    painter.Paint(kSize);
    SDL_RenderPresent(renderer);
  }
  // The red channel at a canvas point (y up).
  int RedAt(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + (kSize - 1 - y) * surface->pitch;
    return row[x * 4];
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(CanvasPainterTest, AMaskClipsItsContentAndAnEmptyClipShowsNothing) {
  // A 100 x 100 view in the middle with a mask, holding content twice its width.
  auto* view = Rect(canvasObject, "View", {100, 100}, {100, 100});
  view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  auto* content = AddImage(view->gameObject(), "Content", {50, 50}, {200, 100});
  content->setColor({1, 0, 0, 1});
  Frame();
  Paint();
  EXPECT_EQ(RedAt(100, 100), 255);
  EXPECT_EQ(RedAt(60, 100), 255);
  EXPECT_EQ(RedAt(20, 100), 0) << "outside the mask";
  EXPECT_EQ(RedAt(180, 100), 0) << "outside the mask";

  // A nested mask that lies wholly outside the outer one: its clip is empty, its content hidden.
  auto* inner = Rect(view->gameObject(), "Inner", {300, 50}, {80, 80});
  inner->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  auto* wide = AddImage(inner->gameObject(), "Wide", {40, 40}, {2000, 2000});
  wide->setColor({0, 1, 0, 1});
  content->setColor({0, 0, 0, 1});
  Frame();
  Paint();
  EXPECT_EQ(RedAt(20, 100), 0);
  const auto* row = static_cast<const Uint8*>(surface->pixels) + 100 * surface->pitch;
  EXPECT_EQ(row[20 * 4 + 1], 0) << "the hidden content drew over the whole screen";
  EXPECT_EQ(row[100 * 4 + 1], 0) << "the hidden content drew over the view";
}

}  // namespace
}  // namespace engine::test_support
#endif

// The canvas drawn by SDL's software renderer into a surface (no display needed): masks clip what
// is under them, and a mask scrolled out of view hides its content instead of showing all of it.
#include "engine/platform/canvas_painter.h"

#include <gtest/gtest.h>

#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>

#include "tests/engine/platform/software_screen.h"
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
    ASSERT_TRUE(screen.ok());
  }
  void Paint() {
    SDL_Renderer* renderer = screen.renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    CanvasPainter painter(renderer);
    painter.Paint(kSize);
    SDL_RenderPresent(renderer);
  }
  // The red channel at a canvas point (y up).
  int RedAt(int x, int y) const { return screen.Pixel(x, kSize - 1 - y)[0]; }
  SoftwareScreen screen{kSize};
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
  EXPECT_EQ(screen.Pixel(20, 100)[1], 0) << "the hidden content drew over the whole screen";
  EXPECT_EQ(screen.Pixel(100, 100)[1], 0) << "the hidden content drew over the view";
}

}  // namespace
}  // namespace engine::test_support
#endif

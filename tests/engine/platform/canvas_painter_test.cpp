// The canvas drawn by SDL's software renderer into a surface (no display needed): masks clip what
// is under them, a mask scrolled out of view hides its content instead of showing all of it, and an
// image keeping its sprite's aspect is drawn in that shape.
#include "engine/platform/canvas_painter.h"

#include <gtest/gtest.h>

#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>

#include "engine/core/resources.h"
#include "engine/ui/sprites.h"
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

TEST_F(CanvasPainterTest, AnImageKeepingItsAspectIsDrawnInTheSpritesShapeCentred) {
  SpriteSizes sizes;
  sizes.sizes["Banner"] = {200, 100};
  Resources::Put("sprites", sizes);
  // A 160 x 120 rectangle centred at (100, 100).
  auto* img = AddImage(canvasObject, "Img", {100, 100}, {160, 120});
  img->setColor({1, 0, 0, 1});
  img->sprite = "Banner";
  img->preserveAspect = true;
  Frame();
  Paint();
  // 2:1 in 160 x 120: 160 x 80, so rows 60..140 are drawn and the bands above and below are not.
  EXPECT_EQ(RedAt(100, 100), 255);
  EXPECT_EQ(RedAt(25, 65), 255);
  EXPECT_EQ(RedAt(175, 135), 255);
  EXPECT_EQ(RedAt(100, 50), 0) << "below the sprite's shape";
  EXPECT_EQ(RedAt(100, 150), 0) << "above the sprite's shape";

  // A sprite not listed is square: 120 x 120, columns 40..160.
  img->sprite = "Coin";
  Paint();
  EXPECT_EQ(RedAt(45, 100), 255);
  EXPECT_EQ(RedAt(100, 155), 255);
  EXPECT_EQ(RedAt(30, 100), 0) << "left of the square";
  EXPECT_EQ(RedAt(170, 100), 0) << "right of the square";

  // Off: the whole rectangle.
  img->preserveAspect = false;
  Paint();
  EXPECT_EQ(RedAt(25, 100), 255);
  EXPECT_EQ(RedAt(100, 155), 255);
}

TEST_F(CanvasPainterTest, AFilledImageKeepingItsAspectFillsTheSpritesShape) {
  SpriteSizes sizes;
  sizes.sizes["Tall"] = {50, 100};
  Resources::Put("sprites", sizes);
  auto* img = AddImage(canvasObject, "Bar", {100, 100}, {160, 160});  // columns 20..180
  img->setColor({1, 0, 0, 1});
  img->sprite = "Tall";
  img->preserveAspect = true;  // 80 x 160: columns 60..140
  img->fillMethod = Image::FillMethod::Horizontal;
  img->setFillAmount(0.5f);  // columns 60..100
  Frame();
  Paint();
  EXPECT_EQ(RedAt(65, 100), 255);
  EXPECT_EQ(RedAt(95, 100), 255);
  EXPECT_EQ(RedAt(105, 100), 0) << "past the fill";
  EXPECT_EQ(RedAt(40, 100), 0) << "outside the sprite's shape";
}

}  // namespace
}  // namespace engine::test_support
#endif

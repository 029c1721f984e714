// What the canvas draws besides shapes and text, by SDL's software renderer into a surface (no display
// needed): a picture shown the right way up, particles inside the canvas's order, a model in its slot
// on its layers only, and the headless frame read back in blocks.
#include <gtest/gtest.h>

#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/canvas_painter.h"
#include "engine/platform/screen_capture.h"
#include "engine/presentation/particles.h"
#include "engine/presentation/renderer.h"
#include "engine/presentation/texture.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/texture_image.h"
#include "tests/engine/allocation_counter.h"
#include "tests/engine/platform/slot_scene.h"
#include "tests/engine/platform/software_screen.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

// Screen and reference resolution are both 200 x 200, so one canvas unit is one pixel and a test
// can name the points it probes. A drawing test builds objects under canvasObject, runs Frame() to
// advance the engine, then Paint() to fill the surface, and reads bytes back with At().
class CanvasPicturesTest : public UiTest {
 protected:
  static constexpr int kSize = 200;
  // The base goes first, since it supplies the canvas used here. A fatal failure in SetUp keeps
  // the test body from running, so no test draws through a null renderer.
  void SetUp() override {
    UiTest::SetUp();
    Screen::SetResolution(kSize, kSize);
    canvas->referenceResolution = {kSize, kSize};
    ASSERT_TRUE(screen.ok());
  }
  // Draws the scene as it stands, without advancing the engine. The black clear means a channel
  // reads 0 where nothing added that colour; presenting flushes commands SDL may have batched,
  // without which At() could read stale pixels.
  void Paint() {
    SDL_Renderer* renderer = screen.renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    CanvasPainter painter(renderer);
    painter.Paint(kSize);
    SDL_RenderPresent(renderer);
  }
  // The pixel at a canvas point (y up).
  const Uint8* At(int x, int y) const { return screen.Pixel(x, kSize - 1 - y); }
  SoftwareScreen screen{kSize};
};

TEST_F(CanvasPicturesTest, ARenderTextureShownByAnImageIsTheRightWayUp) {
  auto rt = RenderTexture::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) rt->picture().SetPixel(x, y, y >= 2 ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1});
  auto* img = Rect(canvasObject, "Offer", {100, 100}, {80, 80})->gameObject()->AddComponent<TextureImage>();
  img->renderTexture = rt;
  Frame();
  Paint();
  // The image spans 60 to 140, so each of the 4 rows is 20 pixels high: y 130 falls in row 3
  // (blue), y 70 in row 0 (red). A flipped picture would swap them.
  EXPECT_EQ(At(100, 130)[2], 255) << "the picture's top rows at the top";
  EXPECT_EQ(At(100, 70)[0], 255) << "its bottom rows at the bottom";
  EXPECT_EQ(At(100, 30)[0], 0) << "nothing outside the image";

  // A new picture drawn into the texture shows in the next frame.
  rt->picture().Fill({0, 1, 0, 1});
  // No Frame() comes between the fill and this paint, so the new pixels must be picked up at paint
  // time.
  Paint();
  EXPECT_EQ(At(100, 70)[1], 255);

  // A sprite cut from a texture shows that cell only.
  auto sheet = Texture2D::Create(20, 10);
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 10; ++y) sheet->SetPixel(x, y, x < 10 ? Color{1, 1, 0, 1} : Color{1, 0, 1, 1});
  img->renderTexture = nullptr;
  img->sprite = Sprite::Segment(sheet, {2, 1}, {1, 0});
  Paint();
  // Were the whole sheet shown, x 70 would fall in its column 2, which is yellow. Both colours
  // have full red, so only green and blue tell the cells apart.
  EXPECT_EQ(At(70, 100)[1], 0) << "the right cell's magenta, left edge";
  EXPECT_EQ(At(130, 100)[2], 255);
}

// A fill is counted once a frame, and only while the camera is enabled and has a target: the count
// reaches 1, stays there over two disabled frames, goes to 2, and stays at 2 once the target is
// cleared.
TEST_F(CanvasPicturesTest, ACameraWithATargetTextureRecordsTheFramesItFillsHeadless) {
  auto rt = RenderTexture::Create(64, 32);
  auto* cam = GameObject::Create("CardCamera")->AddComponent<Camera>();
  cam->setTargetTexture(rt);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f) << "the texture's shape";
  Frame();
  EXPECT_EQ(rt->filledBy(), cam);
  EXPECT_EQ(rt->filledFrame(), Time::frameCount());
  EXPECT_EQ(rt->fillCount(), 1);
  cam->setEnabled(false);
  Frame();
  Frame();
  EXPECT_EQ(rt->fillCount(), 1) << "a disabled camera fills nothing";
  cam->setEnabled(true);
  Frame();
  EXPECT_EQ(rt->fillCount(), 2);
  EXPECT_EQ(rt->picture().GetPixel(5, 5).a, 0.0f) << "headless nothing is drawn";
  cam->setTargetTexture(nullptr);
  Frame();
  EXPECT_EQ(rt->fillCount(), 2);
}

TEST_F(CanvasPicturesTest, ParticlesAreDrawnInTheCanvasOrder) {
  auto* holder = Rect(canvasObject, "Confetti", {100, 100}, {100, 100})->gameObject();
  auto* ps = holder->AddComponent<ParticleSystem>();
  // With no play on awake, the two particles emitted by hand are the ones to look for. Their
  // lifetime of 10 outlasts the one second simulated, in which a speed of 40 takes them to x 140
  // and x 60.
  ps->playOnAwake = false;
  ps->startSize = 10;
  ps->startColor = {1, 0, 0, 1};
  ps->startLifetime = 10;
  holder->AddComponent<CanvasParticles>();
  EmitParams right;
  right.velocity = Vector3{40, 0, 0};
  ps->Emit(right, 1);
  EmitParams left;
  left.velocity = Vector3{-40, 0, 0};
  ps->Emit(left, 1);
  ps->Simulate(1.0f);
  // A panel drawn after the particles covers the left one.
  AddImage(canvasObject, "Cover", {60, 100}, {20, 20})->setColor({0, 0, 1, 1});
  Frame();
  Paint();
  EXPECT_EQ(At(140, 100)[0], 255) << "40 units right of the system";
  // The cover spans x 50 to 70, wider than the size 10 particle behind it. Red here would mean the
  // particles were drawn after the images instead of at their place among the siblings.
  EXPECT_EQ(At(60, 100)[2], 255) << "under the later panel";
  EXPECT_EQ(At(100, 100)[0], 0) << "nothing where no particle is";
}

TEST_F(CanvasPicturesTest, AModelInItsSlotIsDrawnBetweenWhatComesBeforeAndAfterIt) {
  SlotScene scene(canvasObject);
  EXPECT_TRUE(scene.slot->holding());
  EXPECT_EQ(scene.model->parent(), scene.slot->gameObject());
  Frame();
  Paint();
  EXPECT_EQ(At(100, 90)[0], 255) << "the body";
  EXPECT_EQ(At(100, 90)[2], 0);
  // The red body has no green, so full green here is the yellow panel, which spans x 75 to 95. At
  // x 112, past its edge, red is the model again, because the back panel is pure blue.
  EXPECT_EQ(At(85, 60)[1], 255) << "the panel after the slot covers it";
  EXPECT_EQ(At(112, 60)[0], 255);
  EXPECT_EQ(At(100, 133)[1], 255) << "the canvas in front covers the head";
  EXPECT_EQ(At(100, 145)[0], 255) << "the head above it";
  EXPECT_EQ(At(150, 60)[2], 255) << "the model's part on another layer is not drawn";
  EXPECT_EQ(At(150, 60)[1], 0);
  scene.model->SetActive(false);
  // Painted without a new frame, so hiding the model must take effect at paint time; the blue is
  // the back panel.
  Paint();
  EXPECT_EQ(At(100, 90)[2], 255) << "a hidden model is not drawn";
}

TEST_F(CanvasPicturesTest, TheHeadlessFrameIsReadInBlocksOfATenthOfTheWidth) {
  SlotScene scene(canvasObject);
  Frame();
  FrameBlockReader reader;
  reader.Begin(kSize, kSize);
  // 200 / 10 gives blocks of 20 pixels a side, so the frame takes 10 x 10 = 100 of them.
  EXPECT_EQ(reader.blockSize(), 20);
  int frames = 0;
  // A frame runs between steps, so the image is pieced together from different frames. The pieces
  // fit because nothing in the scene moves.
  while (reader.Step()) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(reader.blocksRead(), 100);
  const Texture2D* img = reader.image();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->GetPixel(100, 90), Color(1, 0, 0, 1));
  EXPECT_EQ(img->GetPixel(85, 60), Color(1, 1, 0, 1));
  EXPECT_EQ(img->GetPixel(100, 133), Color(1, 1, 1, 1));
  const Texture2D* frame = ScreenCapture::Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetPixel(5, 5).r, 236 / 255.0f) << "sand where the canvas draws nothing";

  // Narrower than 10 pixels: no block size, read whole with one warning.
  LogCapture log;
  // 7 / 10 is 0 in whole numbers, so Begin() reads everything itself: Step() has nothing left to
  // do, and the block count restarts instead of going on from 100.
  reader.Begin(7, 3);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_FALSE(reader.Step());
  EXPECT_EQ(reader.blocksRead(), 1);
}

// A block read off screen paints only that block, and its pixels are the whole frame's: over masks in
// masks (one partly outside its parent, one wholly outside the block), overlapping images, a label and
// blocks cut by the screen's and the target's edges.
TEST_F(CanvasPicturesTest, ABlockReadOffScreenHasTheWholeFramesPixels) {
  SlotScene scene(canvasObject);
  auto* outer = Rect(canvasObject, "Outer", {90, 110}, {120, 100})->gameObject();
  // Translucent colours make a pixel depend on each layer beneath it, so a layer wrongly skipped
  // for a block changes the result.
  outer->AddComponent<Image>()->setColor({0, 0, 1, 0.5f});
  outer->AddComponent<Mask>();
  auto* inner = Rect(outer, "Inner", {100, 30}, {90, 70})->gameObject();
  inner->AddComponent<Image>()->setColor({0, 1, 0, 0.7f});
  inner->AddComponent<Mask>()->showMaskGraphic = false;
  AddImage(inner, "Spot", {20, 30}, {70, 50})->setColor({1, 0, 1, 0.6f});
  auto* far = Rect(canvasObject, "Far", {180, 20}, {30, 30})->gameObject();
  far->AddComponent<Mask>();
  AddImage(far, "FarSpot", {10, 10}, {300, 300})->setColor({1, 1, 0, 1});
  auto* label = Rect(outer, "Label", {40, 60}, {100, 30})->gameObject()->AddComponent<TextLabel>();
  label->setText("Block 1234");
  // The source corner and size on the screen, the corner it lands on in the target, and the
  // target's size.
  struct Block {
    int x, y, w, h, dx, dy, tw, th;
  };
  // In turn: the whole screen; a block inside it; one cut at the right edge, with 50 of its 100
  // columns on screen; one starting below and left of the screen; one losing 10 columns and 20
  // rows to the target's edge; a single pixel.
  const Block blocks[] = {{0, 0, kSize, kSize, 0, 0, kSize, kSize}, {30, 60, 80, 90, 0, 0, 80, 90},
                          {150, 0, 100, 40, 5, 5, 60, 60},          {-20, -10, 70, 70, 0, 0, 70, 70},
                          {100, 100, 50, 50, -10, -20, 50, 50},     {60, 90, 1, 1, 0, 0, 1, 1}};
  for (const Block& b : blocks) {
    Frame();
    auto part = Texture2D::Create(b.tw, b.th);
    // The block must be read before the whole frame is asked for. The other way round it could be
    // cut from a finished frame, and the comparison would prove nothing.
    ASSERT_TRUE(ScreenCapture::ReadPixels(b.x, b.y, b.w, b.h, *part, b.dx, b.dy));
    const Texture2D* whole = ScreenCapture::Frame();  // the rest of this frame drawn as well
    ASSERT_NE(whole, nullptr);
    auto expected = Texture2D::Create(b.tw, b.th);
    expected->CopyBlock(*whole, b.x, b.y, b.w, b.h, b.dx, b.dy);
    // All bytes are compared, so pixels the block does not reach must also stay as a new texture
    // has them.
    EXPECT_EQ(part->bytes(), expected->bytes()) << "block at " << b.x << "," << b.y;
  }
  // A copy within one picture still goes pixel by pixel, as before.
  auto self = Texture2D::Create(4, 1);
  self->SetPixel(0, 0, {1, 0, 0, 1});
  // Source and target overlap by two pixels. Going left to right, each copy reads the pixel just
  // written, so red travels from 0 to 3; a copy through a buffer would leave pixel 3 without it.
  self->CopyBlock(*self, 0, 0, 3, 1, 1, 0);
  EXPECT_EQ(self->GetPixel(3, 0), Color(1, 0, 0, 1)) << "the first pixel smeared along";
}

TEST_F(CanvasPicturesTest, ModelsPicturesAndParticlesCostNoAllocationPerFrameOnceWarm) {
  SlotScene scene(canvasObject);
  auto* holder = Rect(canvasObject, "Trail", {100, 100}, {100, 100})->gameObject();
  auto* ps = holder->AddComponent<ParticleSystem>();
  ps->startSize = 4;
  ps->startSpeed = 20;
  ps->spreadAngle = 60;
  ps->startLifetime = 2;
  ps->KeepRoom();
  holder->AddComponent<CanvasParticles>();
  auto rt = RenderTexture::Create(16, 16);
  auto* cam = GameObject::Create("OfferCamera")->AddComponent<Camera>();
  cam->setTargetTexture(rt);
  Rect(canvasObject, "Offer", {30, 30}, {40, 40})->gameObject()->AddComponent<TextureImage>()->renderTexture =
      rt;
  // One painter serves all frames, so whatever it builds while warming up is still there when
  // counting starts. Paint() makes a new one each time and would not do here.
  CanvasPainter painter(screen.renderer());
  for (int i = 0; i < 30; ++i) {
    ps->Emit(1);
    Frame();
    painter.Paint(kSize);
  }
  long frames = 0, paints = 0;
  for (int i = 0; i < 30; ++i) {
    // Emitting stays outside both counters. The inner block ends the frame's counter before the
    // paint's begins, so each total covers its own step.
    ps->Emit(1);
    {
      CountAllocations count;
      Frame();
      frames += count.count();
    }
    CountAllocations count;
    painter.Paint(kSize);
    paints += count.count();
  }
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(paints, 0);
  // Guards against a zero count that came from having no particles to draw.
  EXPECT_GT(ps->particleCount(), 0);
}

}  // namespace
}  // namespace engine::test_support
#endif

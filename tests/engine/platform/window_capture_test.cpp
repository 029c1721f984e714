// The window's drawing read back, under a virtual X server: the test program runs itself in Xvfb, the
// child opens a window over the slot scene, a camera draws a figure into a render texture shown by an
// image, and the frame is read in blocks into a PNG. The parent reads the same scene headless (the
// off-screen canvas) and both must agree pixel for pixel where the two draw the same things.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/sdl_window.h"
#include "engine/presentation/texture.h"
#include "engine/ui/texture_image.h"
#include "tests/engine/platform/slot_scene.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/xvfb.h"

namespace engine::test_support {
namespace {

constexpr int kSize = 200;
constexpr const char* kChildVariable = "SHAMBLE_WINDOW_CAPTURE_OUT";

// The slot scene, and a selfie camera's picture at the top left: a cyan figure on black.
void BuildScene(GameObject* canvasObject) {
  SlotScene scene(canvasObject);
  auto rt = RenderTexture::Create(40, 40);
  auto* img = SlotScene::Rect(canvasObject, "Selfie", {30, 170}, {40, 40})
                  ->gameObject()
                  ->AddComponent<TextureImage>();
  img->renderTexture = rt;
  const int layer = 20;
  auto* camObj = GameObject::Create("SelfieCamera");
  camObj->transform().setPosition({1000, 1, -5});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 1.5f;
  cam->cullingMask = 1 << layer;
  cam->backgroundColor = {0, 0, 0, 1};
  cam->setTargetTexture(rt);
  auto* subject = GameObject::Create("Subject");
  subject->setLayer(layer);
  subject->transform().setPosition({1000, 0, 0});
  auto cyan = Material::Create("cyan");
  cyan->SetColor("_Color", {0, 1, 1, 1});
  subject->AddComponent<MeshRenderer>()->setSharedMaterial(cyan);
}

Texture2DPtr ReadInBlocks() {
  FrameBlockReader reader;
  reader.Begin(kSize, kSize);
  while (reader.Step()) Engine::Frame(1.0 / 60.0);
  return reader.TakeImage();
}

Texture2DPtr ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  auto t = Texture2D::Create(static_cast<int>(image.width), static_cast<int>(image.height));
  auto& bytes = t->bytes();
  // Bottom-up, as the picture keeps its rows.
  if (!png_image_finish_read(&image, nullptr, bytes.data(), -static_cast<png_int_32>(image.width) * 4,
                             nullptr))
    return nullptr;
  return t;
}

class WindowCaptureTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Screen::SetResolution(kSize, kSize);
    canvas->referenceResolution = {kSize, kSize};
  }
};

// Runs only inside the parent's Xvfb.
TEST_F(WindowCaptureTest, ChildDrawsTheSceneInAWindow) {
  const char* out = std::getenv(kChildVariable);
  if (!out) GTEST_SKIP() << "run by WindowCaptureTest.WindowAndHeadlessReadTheSamePixels";
  std::string error;
  auto window = SdlWindow::Open("capture", kSize, kSize, error);
  ASSERT_NE(window, nullptr) << error;
  Engine::setHeadless(false);
  Engine::SetRenderer(std::shared_ptr<Renderer>(window.get(), [](Renderer*) {}));
  BuildScene(canvasObject);
  Engine::RunFrames(3, 1.0 / 60.0);
  window->Pump();
  Texture2DPtr picture = ReadInBlocks();
  Engine::SetRenderer(nullptr);
  ASSERT_TRUE(picture->WritePNG(out));
}

TEST_F(WindowCaptureTest, WindowAndHeadlessReadTheSamePixels) {
  if (std::getenv(kChildVariable)) GTEST_SKIP();
  if (!XvfbInstalled())
    GTEST_SKIP() << "Xvfb (xvfb-run) is not installed: the window's pixels are not checked";
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  char dir[] = "/tmp/shamble-capture-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string png = std::string(dir) + "/window.png";
  const std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(kChildVariable) +
                          "='" + png + "' '" + self +
                          "' --gtest_filter=WindowCaptureTest.ChildDrawsTheSceneInAWindow >/dev/null 2>&1";
  ASSERT_EQ(RunInXvfb(cmd, "640x480x24"), 0) << cmd;
  Texture2DPtr window = ReadPng(png);
  std::filesystem::remove_all(dir);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->width(), kSize);

  BuildScene(canvasObject);
  Engine::RunFrames(3, 1.0 / 60.0);
  Texture2DPtr headless = ReadInBlocks();

  struct Probe {
    int x, y;
    Color expected;
    const char* what;
  };
  const Probe probes[] = {
      {100, 90, {1, 0, 0, 1}, "the figure's body in its slot"},
      {85, 60, {1, 1, 0, 1}, "the panel after the slot, over the model"},
      {100, 133, {1, 1, 1, 1}, "the canvas in front, over the head"},
      {100, 145, {1, 0, 0, 1}, "the head"},
      {150, 60, {0, 0, 1, 1}, "the model's part on another layer is not drawn"},
      {5, 5, {236 / 255.0f, 214 / 255.0f, 160 / 255.0f, 1}, "sand"},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(window->GetPixel(p.x, p.y), p.expected);
    EXPECT_EQ(headless->GetPixel(p.x, p.y), p.expected);
  }
  // Away from the shapes' edges every pixel is the same in both.
  int differ = 0;
  for (int y = 0; y < kSize; y += 3)
    for (int x = 0; x < kSize; x += 3) {
      if (x < 60 && y > 140) continue;  // the selfie picture: drawn in the window only
      const std::uint8_t* a = window->Pixel(x, y);
      const std::uint8_t* b = headless->Pixel(x, y);
      if (std::abs(a[0] - b[0]) > 8 || std::abs(a[1] - b[1]) > 8 || std::abs(a[2] - b[2]) > 8) ++differ;
    }
  EXPECT_LT(differ, 60) << "of " << (kSize / 3) * (kSize / 3) << " probes";
  // The camera drew its figure into the texture the image shows; headless it only recorded the fill.
  EXPECT_EQ(window->GetPixel(30, 165), Color(0, 1, 1, 1)) << "the selfie's figure";
  EXPECT_EQ(window->GetPixel(47, 153), Color(0, 0, 0, 1)) << "the selfie's background";
}

}  // namespace
}  // namespace engine::test_support

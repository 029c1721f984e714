// DummyEffect in the real window under Xvfb: a tinted material on the camera changes the screenshot's
// pixels by its colour. The test runs itself again inside xvfb-run (the child does the drawing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/sdl_window.h"
#include "engine/presentation/camera.h"
#include "field/effects/dummy_effect.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/xvfb.h"

#ifdef SHAMBLE_HAVE_SDL2_IMAGE
#include <SDL.h>
#include <SDL_image.h>

namespace shamble {
namespace {

constexpr int kSize = 64;

// The colour in the middle of a PNG file.
SDL_Color Middle(const std::string& path) {
  SDL_Color c{0, 0, 0, 0};
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return c;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return c;
  const Uint32 v = static_cast<const Uint32*>(s->pixels)[(s->h / 2) * (s->pitch / 4) + s->w / 2];
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  SDL_FreeSurface(s);
  return c;
}

class DummyEffectWindowTest : public engine::test_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Engine::setHeadless(true);
    EngineTest::TearDown();
  }
};

TEST_F(DummyEffectWindowTest, ATintedMaterialTintsTheScreenshot) {
  const char* child = std::getenv("SHAMBLE_TINT_CHILD_DIR");
  if (!child) {
    if (!engine::test_support::XvfbInstalled())
      GTEST_SKIP() << "Xvfb (xvfb-run) is not installed: the window's pass is not checked";
    engine::test_support::TempDataDir dir{"shamble-tint"};
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The X server's client libraries keep a few blocks to the end of the process: no leak check in
    // the child of a sanitizer build.
    const std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 SHAMBLE_TINT_CHILD_DIR='" +
                            dir.path().string() + "' '" + self +
                            "' --gtest_filter=DummyEffectWindowTest.* >/dev/null 2>&1";
    ASSERT_EQ(engine::test_support::RunInXvfb(cmd, "640x480x24"), 0) << cmd;
    const SDL_Color plain = Middle((dir.path() / "plain.png").string());
    const SDL_Color tinted = Middle((dir.path() / "tinted.png").string());
    EXPECT_NEAR(plain.r, 200, 2);
    EXPECT_NEAR(plain.g, 100, 2);
    EXPECT_NEAR(plain.b, 40, 2);
    EXPECT_NEAR(tinted.r, 100, 2) << "red halved";
    EXPECT_NEAR(tinted.g, 100, 2) << "green kept";
    EXPECT_NEAR(tinted.b, 0, 2) << "blue gone";
    return;
  }
  // In the child, under Xvfb: one colour over the window, shot without and with the pass.
  engine::Screen::SetResolution(kSize, kSize);
  std::string error;
  auto window = engine::SdlWindow::Open("Tint", kSize, kSize, error);
  ASSERT_TRUE(window) << error;
  engine::Engine::setHeadless(false);
  window->SetDrawer([](engine::SdlWindow& w) { w.DrawRect(0, 0, kSize, kSize, 200, 100, 40); });
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->AddComponent<engine::Camera>();
  auto* pass = cam->AddComponent<DummyEffect>();
  pass->mat = engine::Material::Create("Tint");
  pass->mat->SetColor("_Color", engine::Color(0.5f, 1, 0));
  pass->setEnabled(false);
  ASSERT_TRUE(window->SaveScreenshot((std::filesystem::path(child) / "plain.png").string()));
  pass->setEnabled(true);
  ASSERT_TRUE(window->SaveScreenshot((std::filesystem::path(child) / "tinted.png").string()));
  window->SetDrawer(nullptr);
}

}  // namespace
}  // namespace shamble
#endif

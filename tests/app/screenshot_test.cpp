// The window's drawing, seen from outside: `shamble --show-ui UiTestCanvas --screenshot FILE` under
// Xvfb must show the test card's buttons and title where their anchors put them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ui_templates.h"
#include "app/world_painter.h"
#include "engine/core/scene.h"
#include "engine/presentation/camera.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/xvfb.h"

#ifdef SHAMBLE_HAVE_SDL2_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace shamble {
namespace {

constexpr int kWindowW = 540, kWindowH = 960;  // the window the game opens: half the phone's screen

class ScreenshotTest : public engine::test_support::EngineTest {
 protected:
  // Where the test card puts an element: its centre in window pixels (origin top left).
  static engine::Vector2 WindowPoint(const char* name, engine::Vector2 local = {0, 0}) {
    RegisterUiTemplates();
    auto* card = engine::Templates::Instantiate("UiTestCanvas");
    auto* r = engine::UiLookup::GetTransform(card, name);
    EXPECT_NE(r, nullptr) << name;
    if (!r) return {};
    engine::Vector2 p = r->LocalToScreen(local);
    return {p.x * kWindowW / engine::Screen::width(), kWindowH - p.y * kWindowH / engine::Screen::height()};
  }
};

#ifdef SHAMBLE_HAVE_SDL2_IMAGE
struct Pixels {
  SDL_Surface* s = nullptr;
  ~Pixels() {
    if (s) SDL_FreeSurface(s);
  }
  SDL_Color At(engine::Vector2 p) const {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
};

TEST_F(ScreenshotTest, ButtonsAndTitleAreDrawnWhereTheirAnchorsPutThem) {
  if (!engine::test_support::XvfbInstalled())
    GTEST_SKIP() << "Xvfb (xvfb-run) is not installed: the window's drawing is not checked";
  engine::test_support::TempDataDir data{"shamble-shot"};
  const std::string shot = (std::filesystem::path(data.path()) / "shot.png").string();
  // The X server's client libraries (dbus, Mesa) keep a few blocks to the end of the process; the
  // sanitizer build would fail the run for them, so the child skips the leak check (the unit tests
  // check ours in-process).
  const std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                          std::string(SHAMBLE_BINARY) + "' --frames 5 --show-ui UiTestCanvas --screenshot '" +
                          shot + "' --data-dir '" + data.path().string() + "' >/dev/null 2>&1";
  ASSERT_EQ(engine::test_support::RunInXvfb(cmd, "1280x1024x24"), 0) << cmd;
  Pixels px;
  px.s = IMG_Load(shot.c_str());
  ASSERT_NE(px.s, nullptr) << "no PNG at " << shot << ": " << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(px.s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(px.s);
  px.s = argb;
  ASSERT_EQ(px.s->w, kWindowW);
  ASSERT_EQ(px.s->h, kWindowH);

  // The caption-less red button in the top right corner, at its centre.
  SDL_Color corner = px.At(WindowPoint("CornerButton"));
  EXPECT_GT(corner.r, 180);
  EXPECT_LT(corner.g, 80);
  // The green PLAY button near the bottom, inside it but clear of its caption.
  SDL_Color play = px.At(WindowPoint("PlayButton", {-220, -70}));
  EXPECT_GT(play.g, 120);
  EXPECT_LT(play.r, 90);
  // Beside the middle, the main screen's backdrop: the main screen holds the game world off from the
  // game scene's load on.
  SDL_Color card = px.At({30.0f, kWindowH / 2.0f});
  EXPECT_NEAR(card.r, WorldColors::kStartCard.r, 8);
  EXPECT_NEAR(card.g, WorldColors::kStartCard.g, 8);
  EXPECT_NEAR(card.b, WorldColors::kStartCard.b, 8);
  // In the middle the selected zombie stands, posed as a figure (greener than the backdrop).
  SDL_Color zombie = px.At({kWindowW / 2.0f, kWindowH / 2.0f});
  EXPECT_GT(zombie.g, card.g + 40);
  // The dark title text: some dark pixels inside the title's rectangle, none just below it.
  auto darkIn = [&](engine::Vector2 from, engine::Vector2 to) {
    int dark = 0;
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
      for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
        SDL_Color c = px.At({static_cast<float>(x), static_cast<float>(y)});
        if (c.r < 80 && c.g < 80 && c.b < 80) ++dark;
      }
    return dark;
  };
  engine::Vector2 titleTopLeft = WindowPoint("Title", {-450, 80}),
                  titleBottomRight = WindowPoint("Title", {450, -80});
  EXPECT_GT(darkIn(titleTopLeft, titleBottomRight), 200);
  EXPECT_EQ(darkIn({titleTopLeft.x, titleBottomRight.y + 10}, {titleBottomRight.x, titleBottomRight.y + 90}),
            0);
}
#endif

TEST_F(ScreenshotTest, ATargetThatCannotTakeThePictureIsRefusedAtOnceOrReportedNeverHangs) {
  if (!engine::test_support::XvfbInstalled())
    GTEST_SKIP() << "Xvfb (xvfb-run) is not installed: the window's screenshot is not checked";
  namespace fs = std::filesystem;
  engine::test_support::TempDataDir data{"shamble-shot"};
  const fs::path fifo = data.path() / "shot.fifo", folder = data.path() / "shot.dir";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(folder);
  struct Case {
    std::string target;
    int exitCode;
  };
  // A FIFO blocked the write at exit for ever; /proc/self/mem took the picture "successfully".
  const Case cases[] = {{fifo.string(), 2},
                        {folder.string(), 2},
                        {(data.path() / "no" / "such" / "x.png").string(), 2},
                        {"/proc/self/mem", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                            std::string(SHAMBLE_BINARY) + "' --frames 3 --screenshot '" + c.target +
                            "' --data-dir '" + data.path().string() + "' >/dev/null 2>&1";
    // -1: it never finished (the hang this guards against).
    EXPECT_EQ(engine::test_support::RunInXvfb(cmd, "640x1024x24", 60), c.exitCode);
  }
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_FALSE(fs::exists(fifo.string() + ".tmp"));
}

TEST_F(ScreenshotTest, AnUnknownTemplateIsRefusedBeforeAnythingRuns) {
  const std::string cmd =
      "'" + std::string(SHAMBLE_BINARY) + "' --headless --frames 1 --show-ui NoSuchScreen >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 2);
}

}  // namespace
}  // namespace shamble

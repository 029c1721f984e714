// The window a player reads, checked under a virtual X server: the test program runs itself in Xvfb,
// the child plays a fixed seed and feed in a window the size of the phone's screen and reads its frames
// back (ScreenCapture), and finds the beach's wall, the line's head and a coin drawn where the game
// camera puts them, by the painter's colours; after the head walks into the wall, the mark where it
// died. The child also writes its pictures for a person to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/hud_templates.h"
#include "app/run_controls.h"
#include "app/world_painter.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/sdl_window.h"
#include "engine/presentation/camera.h"
#include "field/pickups/pickup.h"
#include "foundation/core/game_broadcasts.h"
#include "line/body/humanoid.h"
#include "line/control/player_zombie_controller.h"
#include "screens/navigation/ui_screen_manager.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/xvfb.h"

namespace shamble {
namespace {

constexpr const char* kChildVariable = "SHAMBLE_WORLD_WINDOW_OUT";

bool Near(const engine::Texture2D& f, float x, float y, Rgb c, int tolerance = 10) {
  const std::uint8_t* p = f.Pixel(static_cast<int>(x), static_cast<int>(y));
  return p && std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
         std::abs(p[2] - c.b) <= tolerance;
}

bool OnScreen(const engine::Vector3& s, float margin) {
  return s.z > 0 && s.x > margin && s.y > margin && s.x < engine::Screen::width() - margin &&
         s.y < engine::Screen::height() - kHudStripHeight - margin;
}

// The distance on the screen from `s` to the nearest body.
float NearestBody(const engine::Camera& cam, engine::Vector3 s) {
  float best = 1e9f;
  engine::detail::ForEachLiveComponent([&](engine::Component* c) {
    auto* h = dynamic_cast<Humanoid*>(c);
    if (!h || !h->gameObject()->activeInHierarchy()) return;
    const engine::Vector3 b = cam.WorldToScreenPoint(h->transform().position());
    best = std::min(best, std::hypot(b.x - s.x, b.y - s.y));
  });
  return best;
}

TEST(WorldWindowTest, ChildPlaysInAWindow) {
  const char* out = std::getenv(kChildVariable);
  if (!out) GTEST_SKIP() << "run by WorldWindowTest.TheWallTheHeadACoinAndTheDeathAreWhereTheCameraPutsThem";
  engine::test_support::TempDataDir dir("shamble-world-window");
  test_support::BootPastTheTutorial(0.0, 1);
  std::string error;
  auto window = engine::SdlWindow::Open("world", engine::Screen::width(), engine::Screen::height(), error);
  ASSERT_NE(window, nullptr) << error;
  engine::Engine::setHeadless(false);
  engine::Engine::SetRenderer(std::shared_ptr<engine::Renderer>(window.get(), [](engine::Renderer*) {}));
  WorldPainter painter;
  window->SetDrawer([&painter](engine::SdlWindow& w) { painter.Paint(w); });
  RunControls::Create(true);
  std::string why;
  // The run starts behind the wipe and the intro's countdown (the HUD at about 5 s); the feed then steers
  // the line along the clear rows of the beach after the tutorial, towards a coin, until it runs into an
  // obstacle (at about 22.5 s).
  ASSERT_TRUE(engine::Input::LoadScriptText(
      "t=5.6 key left\nt=9.6 key up\nt=13.4 key right\nt=21.0 key down\n", &why))
      << why;
  int deaths = 0;
  GameBroadcasts::onPlayerDeath.Add([&deaths] { ++deaths; });

  bool sawHead = false, sawWall = false, sawCoin = false, sawDeath = false;
  for (int frame = 0; frame < 60 * 25 && !(sawHead && sawWall && sawCoin && sawDeath); ++frame) {
    engine::Engine::Frame(1.0 / 60.0);
    window->Pump();
    engine::Camera* cam = engine::Camera::main();
    PlayerZombieController* player = PlayerZombieController::playerZombie();
    Humanoid* head = player ? player->HeadBody() : nullptr;
    if (!cam || !head || frame % 10) continue;
    // The main screen and the intro hold the cameras still: the picture shows the run from the HUD on.
    if (deaths == 0 && !UIScreenManager::IsInHUD()) continue;
    const engine::Texture2D* f = engine::ScreenCapture::Frame();
    ASSERT_NE(f, nullptr);
    if (deaths > 0 && !sawDeath) {
      sawDeath = true;
      EXPECT_TRUE(painter.deathMarkShowing());
      int red = 0;
      for (int y = 0; y < f->height(); y += 2)
        for (int x = 0; x < f->width(); x += 2) red += Near(*f, x, y, WorldColors::kDeathMark, 12);
      EXPECT_GT(red, 20) << "the mark where the head died";
      f->WritePNG(std::string(out) + ".death.png");
      continue;
    }
    if (deaths > 0) continue;
    const engine::Vector3 hs = cam->WorldToScreenPoint(head->transform().position());
    if (!sawHead && OnScreen(hs, 40)) {
      sawHead = true;
      EXPECT_TRUE(Near(*f, hs.x, hs.y, WorldColors::kPlayerHead)) << "the head at " << hs.x << ", " << hs.y;
    }
    // A wall across from the head (below or above it, or level with it at a side): the middle of its
    // lifted top.
    engine::detail::ForEachLiveComponent([&](engine::Component* c) {
      auto* box = dynamic_cast<engine::BoxCollider*>(c);
      if (sawWall || !box || !c->gameObject()->CompareTag("Wall")) return;
      const engine::Vector3 wc = c->transform().position(), hp = head->transform().position();
      const bool across = box->size->x > box->size->z;  // the bottom and top walls
      const engine::Vector3 at = across ? engine::Vector3{hp.x, 0, wc.z} : engine::Vector3{wc.x, 0, hp.z};
      const engine::Vector3 s = cam->WorldToScreenPoint(at);
      if (!OnScreen(s, 60) || NearestBody(*cam, s) < 80) return;
      const engine::Vector3 e = cam->WorldToScreenPoint({at.x + 1, 0, at.z});
      const float lift = std::max(3.0f, std::fabs(e.x - s.x) * 0.3f);
      sawWall = true;
      EXPECT_TRUE(Near(*f, s.x, s.y + lift * 0.5f, WorldColors::kWall))
          << "the wall's top at " << s.x << ", " << s.y;
      f->WritePNG(std::string(out) + ".wall.png");
    });
    // A coin clear of the bodies: a ring, hollow in the middle.
    engine::detail::ForEachLiveComponent([&](engine::Component* c) {
      auto* p = dynamic_cast<Pickup*>(c);
      if (sawCoin || !p || p->MyType != PickupType::Coin || !p->gameObject()->activeInHierarchy()) return;
      const engine::Vector3 at = p->transform().position();
      const engine::Vector3 s = cam->WorldToScreenPoint(at);
      if (!OnScreen(s, 60) || NearestBody(*cam, s) < 80) return;
      const engine::Vector3 e = cam->WorldToScreenPoint({at.x + 1, at.y, at.z});
      const float r = std::max(4.0f, 0.25f * std::fabs(e.x - s.x)), mid = r - std::max(2.0f, r * 0.4f) * 0.5f;
      sawCoin = true;
      int ring = 0;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        ring += Near(*f, s.x + dx * mid, s.y + dy * mid, WorldColors::kCoin);
      EXPECT_GE(ring, 3) << "the coin's ring at " << s.x << ", " << s.y;
      EXPECT_FALSE(Near(*f, s.x, s.y, WorldColors::kCoin)) << "a ring, not a disc";
      f->WritePNG(std::string(out) + ".coin.png");
    });
  }
  EXPECT_TRUE(sawHead);
  EXPECT_TRUE(sawWall);
  EXPECT_TRUE(sawCoin) << "no coin came on screen";
  EXPECT_TRUE(sawDeath);
  window->SetDrawer(nullptr);
  engine::Engine::SetRenderer(nullptr);
  test_support::ShutTheGame();
}

TEST(WorldWindowTest, TheWallTheHeadACoinAndTheDeathAreWhereTheCameraPutsThem) {
  if (std::getenv(kChildVariable)) GTEST_SKIP();
  if (!engine::test_support::XvfbInstalled())
    GTEST_SKIP() << "Xvfb (xvfb-run) is not installed: the window's drawing is not checked";
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  engine::test_support::TempDataDir pictures("shamble-world-shots");
  const std::string out = (pictures.path() / "world").string();
  const std::string log = (pictures.path() / "child.log").string();
  const std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(kChildVariable) +
                          "='" + out + "' '" + self +
                          "' --gtest_filter=WorldWindowTest.ChildPlaysInAWindow >'" + log + "' 2>&1";
  const int rc = engine::test_support::RunInXvfb(cmd, "1280x2048x24", 240);
  if (rc != 0) {
    std::string text;
    if (FILE* f = std::fopen(log.c_str(), "r")) {
      char buf[4096];
      size_t got = 0;
      while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
      std::fclose(f);
    }
    // Only the failures and their lines: the run's own log is long.
    std::string failures;
    size_t at = 0;
    while ((at = text.find("Failure", at)) != std::string::npos) {
      failures += text.substr(text.rfind('\n', at) + 1, 400) + "\n";
      at += 7;
    }
    FAIL() << "the child failed (" << rc << "):\n" << failures;
  }
  EXPECT_TRUE(std::filesystem::exists(out + ".coin.png"));
  EXPECT_TRUE(std::filesystem::exists(out + ".wall.png"));
}

}  // namespace
}  // namespace shamble

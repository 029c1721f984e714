// A run in the window, seen from outside under Xvfb: `shamble --play --screenshot FILE --frames N` with
// ten seconds of scripted swipes and taps shows the beach's sections, the player's line and the
// HUD's labels; without --play the main screen shows its title and play button until the button is
// tapped, and the game-over panel shows its labels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/hud_templates.h"
#include "app/world_painter.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/xvfb.h"

#ifdef SHAMBLE_HAVE_SDL2_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace shamble {
namespace {

#ifdef SHAMBLE_HAVE_SDL2_IMAGE
constexpr int kWindowW = 540, kWindowH = 960;

// The screenshot's pixels, read by the painter's colours.
class Shot {
 public:
  explicit Shot(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Shot() {
    if (s_) SDL_FreeSurface(s_);
  }
  bool ok() const { return s_ && s_->w == kWindowW && s_->h == kWindowH; }
  // Pixels within a small distance of the colour inside the rectangle (window pixels, origin top left).
  int Count(Rgb want, int x0 = 0, int y0 = 0, int x1 = kWindowW, int y1 = kWindowH) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        SDL_Color c;
        SDL_GetRGBA(static_cast<const Uint32*>(s_->pixels)[y * (s_->pitch / 4) + x], s_->format, &c.r, &c.g,
                    &c.b, &c.a);
        n += std::abs(c.r - want.r) <= 8 && std::abs(c.g - want.g) <= 8 && std::abs(c.b - want.b) <= 8;
      }
    return n;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

class RunWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::test_support::XvfbInstalled())
      GTEST_SKIP() << "Xvfb (xvfb-run) is not installed: the window's run is not checked";
    test_support::WriteSavePastTheTutorial();
  }
  // Runs the window build under Xvfb with the dummy audio driver; the screenshot's path. The feed and
  // the seed make the run the same on a busy machine as on an idle one.
  std::string Run(const std::string& args, const std::string& script, int seed = 1) {
    const std::string input = (data.path() / "input.txt").string();
    std::ofstream(input) << script;
    const std::string shot = (data.path() / "shot.png").string();
    // The X server's client libraries keep a few blocks to the end of the process: no leak check in
    // the child of a sanitizer build.
    const std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                            std::string(SHAMBLE_BINARY) + "' " + args + " --seed " + std::to_string(seed) +
                            " --input '" + input + "' --screenshot '" + shot + "' --data-dir '" +
                            data.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(engine::test_support::RunInXvfb(cmd, "1280x1024x24"), 0) << cmd;
    return shot;
  }
  engine::test_support::TempDataDir data{"shamble-run-window"};
};

Rgb Of(HudColors::Rgb8 c) {
  return {c.r, c.g, c.b};
}

// The HUD: its dark strip across the top with the score's, the multiplier's and the coins' labels in
// it (left, middle, right).
void ExpectScoreBar(const Shot& s) {
  const int bar = static_cast<int>(kHudStripHeight * kWindowH / 1920.0f);
  EXPECT_GT(s.Count(Of(HudColors::kStrip), 0, 0, kWindowW, bar), kWindowW * bar / 2);
  EXPECT_GT(s.Count(Of(HudColors::kScoreText), 0, 0, kWindowW / 3, bar), 40);
  EXPECT_GT(s.Count(Of(HudColors::kMultiplierText), kWindowW / 3, 0, 2 * kWindowW / 3, bar), 40);
  EXPECT_GT(s.Count(Of(HudColors::kCoinText), 2 * kWindowW / 3, 0, kWindowW - kWindowW / 10, bar),
            40);  // beside the icon
}

TEST_F(RunWindowTest, TenSecondsOfPlayShowTheBeachTheLineAndTheScore) {
  const std::string script =
      "t=3 key left\nt=6 down 200 300\nt=6.1 up\n"
      "t=7.46 key left\nt=8.78 down 540 900\nt=8.88 move 540 1200\nt=8.98 up\nt=10.11 key left\n";
  const Shot s(Run("--play --frames 600", script));
  ASSERT_TRUE(s.ok());
  // The beach: both shades of its sections, over much of the picture, and obstacles.
  EXPECT_GT(s.Count(WorldColors::kSectionA) + s.Count(WorldColors::kSectionB), kWindowW * kWindowH / 4);
  EXPECT_GT(s.Count(WorldColors::kSectionA), 1000);
  EXPECT_GT(s.Count(WorldColors::kSectionB), 1000);
  EXPECT_GT(s.Count(WorldColors::kObstacle), 500);
  // The line: its head at least (a disc some pixels wide).
  EXPECT_GT(s.Count(WorldColors::kPlayerHead) + s.Count(WorldColors::kPlayerZombie), 100);
  EXPECT_EQ(s.Count(WorldColors::kStartCard), 0);
  ExpectScoreBar(s);
}

// Canvas rectangles in window pixels (the canvas is 1080 x 1920, the window half of it, y down).
struct Box {
  int x0, y0, x1, y1;
  int area() const { return (x1 - x0) * (y1 - y0); }
};
Box WindowBox(float centreX, float centreY, float w, float h) {
  const float x = centreX * 0.5f, y = kWindowH - centreY * 0.5f;
  return {static_cast<int>(x - w * 0.25f), static_cast<int>(y - h * 0.25f), static_cast<int>(x + w * 0.25f),
          static_cast<int>(y + h * 0.25f)};
}
int Count(const Shot& s, Rgb c, const Box& b) {
  return s.Count(c, b.x0, b.y0, b.x1, b.y1);
}
constexpr Rgb kWhite{255, 255, 255};

TEST_F(RunWindowTest, TheMainScreenShowsItsTitleAndPlayButtonUntilThePlayButtonIsTapped) {
  {
    const Shot s(Run("--frames 180", ""));
    ASSERT_TRUE(s.ok());
    EXPECT_GT(s.Count(WorldColors::kStartCard), kWindowW * kWindowH / 3) << "the main screen's backdrop";
    EXPECT_EQ(s.Count(WorldColors::kPlayerHead), 0);
    // "SHAMBLE" in its green, and the green PLAY button with its white caption.
    const Box title = WindowBox(540, 1660, 1000, 220), play = WindowBox(540, 320, 600, 200);
    EXPECT_GT(Count(s, {140, 230, 115}, title), 300);
    EXPECT_GT(Count(s, {51, 153, 64}, play), play.area() / 3);
    EXPECT_GT(Count(s, kWhite, play), 100);
  }
  const Shot s(Run("--frames 540", "t=4.5 tap /UICanvas/NotchPosition/MainScreen/Play\n"));
  ASSERT_TRUE(s.ok());
  EXPECT_LT(s.Count(WorldColors::kStartCard), 2000) << "the main screen has gone";
  EXPECT_GT(s.Count(WorldColors::kPlayerHead) + s.Count(WorldColors::kPlayerZombie), 100);
}

TEST_F(RunWindowTest, TheGameOverPanelShowsItsTitleButtonsAndPrice) {
  // Left alone the line walks into the bottom wall; the panel shows 0.8 s later (the feed only keeps
  // the frames at 1/60 s).
  const Shot s(Run("--play --frames 900", "t=100 key x\n"));
  ASSERT_TRUE(s.ok());
  const Box title = WindowBox(540, 1600, 900, 140), pay = WindowBox(540, 760, 560, 170),
            price = WindowBox(540, 625, 400, 80), decline = WindowBox(540, 310, 420, 130),
            video = WindowBox(540, 510, 560, 150);
  EXPECT_GT(Count(s, kWhite, title), 200) << "GAME OVER";
  EXPECT_GT(Count(s, {217, 153, 26}, pay), pay.area() / 3);
  EXPECT_GT(Count(s, kWhite, pay), 100) << "CONTINUE";
  EXPECT_GT(Count(s, {255, 217, 51}, price), 50) << "the price, 100";
  EXPECT_GT(Count(s, {128, 128, 128}, decline), decline.area() / 3);
  EXPECT_GT(Count(s, kWhite, decline), 60) << "NO THANKS";
  EXPECT_GT(Count(s, {64, 140, 204}, video), video.area() / 3);
}

// The loop feed's steer to a magnet that spawns at (2, 13) about 17 s in (seed 3), round the
// obstacles beside it, grabbed about 23.5 s in (it lasts 6 s): two seconds later its badge shows
// under the score, and no badge colour is anywhere else in the top of the picture.
TEST_F(RunWindowTest, AnActiveMagnetShowsItsBadgeUnderTheScore) {
  const std::string script =
      "t=6.7662 key left\nt=7.6662 key down\nt=8.6962 key left\nt=10.6662 key up\n"
      "t=12.6562 key right\nt=14.4462 key up\nt=16.2362 key left\n"
      "t=18.2 key up\nt=18.8 key left\nt=23.1 key down\nt=24.0 key right\n";
  const Shot s(Run("--play --frames 1530", script, 3));
  ASSERT_TRUE(s.ok());
  const int bar = static_cast<int>(kHudStripHeight * kWindowH / 1920.0f);
  const int badgeBottom = bar + static_cast<int>(2 * kBadgeSize * kWindowH / 1920.0f);
  EXPECT_GT(s.Count(Of(HudColors::kMagnetBadge), 0, bar, kWindowW / 2, badgeBottom), 300);
  EXPECT_EQ(s.Count(Of(HudColors::kMagnetBadge), kWindowW / 2, 0, kWindowW, badgeBottom), 0);
  ExpectScoreBar(s);
}
#endif

}  // namespace
}  // namespace shamble

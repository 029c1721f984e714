// The share card in the running game: a capture fills the card and raises "ScreenshotTaken", the
// image is copied out one block a frame and written once as Image_<W>X<H>.png, the share sheet gets
// the send intent, and the game pays the share's reward once when the focus comes back on the
// results. Also the selfie rig's rules and a planted link at the image's path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/share_templates.h"
#include "engine/core/engine.h"
#include "engine/services/share_plugin.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "services/ports.h"
#include "services/sharing/selfie_camera.h"
#include "services/sharing/share_screenshot.h"
#include "tests/app/game_boot.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

#ifdef SHAMBLE_HAVE_SDL2_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace shamble {
namespace {

// Events and milestones go into one list in the order they are reported, so a test that compares
// the whole list also proves that nothing else was reported.
struct Milestones : ServicesAnalyticsPort {
  std::vector<std::string> events;
  void TrackEvent(const std::string& name, const AnalyticsParameters&) override { events.push_back(name); }
  void RegisterMilestone(const std::string& m) override { events.push_back(m); }
};

// The temporary folder is a member, so it exists before SetUp boots the game, and the image paths
// the tests check lie inside it. The ports are declared after the analytics double they point to,
// so they are destroyed before it.
class Sharing : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::BootTheGame(4.0);
    // Installed only after the boot, so whatever start-up reports is not in the list the tests
    // compare.
    ports.emplace(ServicesPorts{.analytics = &analytics});
    share = ShareScreenshot::Instance();
    ASSERT_NE(share, nullptr);
    ASSERT_NE(share->screenShot.get(), nullptr);
    // The listener is registered under the fixture and the name "taken"; TearDown builds one with
    // the same pair and an empty body to take it off again.
    EventManager::StartListening("ScreenshotTaken", EventListener::Named(this, "taken", [this] { ++taken; }));
  }
  void TearDown() override {
    EventManager::StopListening("ScreenshotTaken", EventListener::Named(this, "taken", [] {}));
    // The real ports come back before the shutdown, and while the double is still alive.
    ports.reset();
    test_support::ShutTheGame();
  }
  // Runs the write to its end; the frames it took.
  int Write() {
    // Drives the write frame by frame from outside: a small sequence waits for it and then raises
    // a flag that the loop below watches.
    auto* shot = share->screenShot.get();
    int frames = 0;
    bool done = false;
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // its parameters in its own frame, while captures would die with the temporary lambda before
    // the first resume.
    shot->StartSequence([](Screenshot* s, bool& d) -> engine::Sequence {
      co_await s->WriteScreenshot();
      d = true;
    }(shot, done));
    // The limit keeps a write that never ends from hanging the test; the result is then 1000.
    while (!done && frames < 1000) {
      engine::Engine::RunFrames(1);
      ++frames;
    }
    return frames;
  }

  engine::test_support::TempDataDir dir{"shamble-share"};
  Milestones analytics;
  std::optional<ScopedServicesPorts> ports;
  ShareScreenshot* share = nullptr;
  int taken = 0;
};

TEST_F(Sharing, ACaptureIsWrittenOnceInBlocksAndSharedWithItsText) {
  Screenshot* shot = share->screenShot.get();
  // A score equal to the second number, 12345 against 12345, still shows the high score badge; 10
  // against 12345 further down does not.
  share->TakeScreenshot(12345, 12345);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(shot->pointsLabel->text(), "12,345 POINTS");
  EXPECT_TRUE(shot->highScoreObj->activeSelf());
  EXPECT_FALSE(shot->cameraRef->enabled());
  EXPECT_EQ(shot->Path(), dir.string() + "/Image_1080X1350.png");
  const int frames = Write();
  // 1080 / 108 gives 10 columns; 1350 / 108 is 12.5, so a 13th row of half height is needed to
  // cover the card.
  EXPECT_EQ(shot->blocksCopied(), 130);  // 10 columns of 13 blocks of 108 pixels
  EXPECT_GE(frames, 130);
  ASSERT_TRUE(std::filesystem::is_regular_file(shot->Path()));
  const auto written = std::filesystem::last_write_time(shot->Path());
  EXPECT_LE(Write(), 2);  // the second share of one capture writes nothing
  EXPECT_EQ(std::filesystem::last_write_time(shot->Path()), written);

  share->TryToShareScreenshot("Title", "Desc");
  // Must stop the test on failure, since the first entry is read right after.
  ASSERT_EQ(engine::ShareSheet::shared().size(), 1u);
  const auto& sent = engine::ShareSheet::shared()[0];
  EXPECT_EQ(sent.chooserTitle, "Share");
  EXPECT_EQ(sent.intent.action, engine::ShareIntent::ACTION_SEND);
  EXPECT_EQ(sent.intent.type, "image/png");
  EXPECT_EQ(sent.intent.extra(engine::ShareIntent::EXTRA_TEXT), "Title\nDesc");
  EXPECT_EQ(sent.intent.extra(engine::ShareIntent::EXTRA_STREAM),
            "content://" + ShareScreenshot::Authority() + "/Image_1080X1350.png");
  EXPECT_TRUE(sent.intent.flags & engine::ShareIntent::FLAG_GRANT_READ_URI_PERMISSION);
  EXPECT_EQ(analytics.events, std::vector<std::string>{"ScreenShotShared"});

  // Another score: no badge.
  share->TakeScreenshot(10, 12345);
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(shot->highScoreObj->activeSelf());
}

#ifdef SHAMBLE_HAVE_SDL2_IMAGE
// The written PNG holds the card as drawn: the card's colour, and the score's dark letters in the
// score line's rectangle (rows of the file count from the top).
TEST_F(Sharing, TheWrittenImageShowsTheCardAndItsScore) {
  share->TakeScreenshot(88888, 1);
  engine::Engine::RunFrames(2);
  Write();
  SDL_Surface* loaded = IMG_Load(share->screenShot->Path().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Converted so that each pixel is one 32-bit value, which the lookup below relies on.
  SDL_Surface* px = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(px->w, 1080);
  ASSERT_EQ(px->h, 1350);
  auto at = [&](int x, int y) {
    SDL_Color c;
    // The pitch counts bytes and may include padding, so the row step is pitch / 4 pixels rather
    // than the width.
    SDL_GetRGBA(static_cast<const Uint32*>(px->pixels)[y * (px->pitch / 4) + x], px->format, &c.r, &c.g, &c.b,
                &c.a);
    return c;
  };
  const SDL_Color corner = at(20, 20);
  EXPECT_GT(corner.r, 200);
  EXPECT_GT(corner.g, 170);
  EXPECT_LT(corner.b, 160);
  // The score line: 1000 × 160 around 260 pixels from the card's bottom.
  int dark = 0;
  // Rows 1010 to 1169, centred on 1350 - 260 = 1090. Every second pixel both ways gives 80 × 500 =
  // 40,000 samples, of which more than 200 must be dark.
  for (int y = 1350 - 340; y < 1350 - 180; y += 2)
    for (int x = 40; x < 1040; x += 2) {
      const SDL_Color c = at(x, y);
      if (c.r < 90 && c.g < 90 && c.b < 90) ++dark;
    }
  EXPECT_GT(dark, 200) << "no letters drawn in the score line";
  SDL_FreeSurface(px);
}
#endif

TEST_F(Sharing, TheRewardIsPaidOnceWhenTheFocusComesBackOnTheResults) {
  // Starts from the game's own screens port, so only the two answers set below are forced.
  test_support::ScopedFoundationDoubles d({.screens = foundationPorts().screens});
  d.screens.fn.IsOnResults = [] { return true; };
  d.screens.fn.IsTutorialCompleted = [] { return true; };
  SaveManager* save = SaveManager::Instance();
  // The reward is checked as a difference, so the balance the boot leaves does not matter.
  const int before = Currency::Read(*save, Currency::kCoins);
  share->TakeScreenshot(5, 9);
  engine::Engine::RunFrames(2);
  Write();
  GameManager::IsReturningFromShare(true);
  share->Share("T", "D");
  engine::Engine::RunSeconds(engine::ShareSheet::awaySeconds() + 0.5);  // away, then back
  EXPECT_TRUE(engine::Engine::hasFocus());
  const int reward = GameManager::Instance()->shareRewardAmount;
  EXPECT_EQ(Currency::Read(*save, Currency::kCoins), before + reward);
  // A second loss and return of focus with no share in between must leave the balance as it is.
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  EXPECT_EQ(Currency::Read(*save, Currency::kCoins), before + reward);
}

TEST_F(Sharing, ALinkOrAFolderAtTheImagePathIsLeftAloneAndNothingIsShared) {
  Screenshot* shot = share->screenShot.get();
  const std::string target = dir.string() + "/victim.txt";
  std::ofstream(target) << "keep";
  // The link is in place before the write starts; following it would overwrite "keep" in the
  // target.
  ASSERT_EQ(::symlink(target.c_str(), shot->Path().c_str()), 0);
  share->TakeScreenshot(1, 1);
  engine::Engine::RunFrames(2);
  engine::LogCapture log;
  Write();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a regular file"));
  std::ifstream in(target);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "keep");
  EXPECT_FALSE(share->Share("T", "D"));
  EXPECT_TRUE(engine::ShareSheet::shared().empty());
  // Removes the link itself, not the file it points to, which frees the path for the folder case.
  std::filesystem::remove(shot->Path());
  std::filesystem::create_directory(shot->Path());
  share->TakeScreenshot(1, 1);
  engine::Engine::RunFrames(2);
  Write();
  EXPECT_TRUE(std::filesystem::is_directory(shot->Path()));
}

TEST_F(Sharing, TheSelfieRigTakesOnePictureUnlessTheHeadMovesUpOrIsNotThePlayersLivingHead) {
  SelfieCamera* rig = SceneSelfieCamera();
  ASSERT_NE(rig, nullptr);
  auto* body = engine::GameObject::Create("Body")->AddComponent<Humanoid>();
  // A position away from the origin, so the check below shows that the rig moves to the body even
  // when it takes no picture.
  body->gameObject()->transform().setPosition({5, 0, 7});
  rig->SetCamera(MoveDir::Up, body, true);
  engine::Engine::RunFrames(4);
  EXPECT_EQ(rig->selfiesTaken(), 0);
  EXPECT_EQ(rig->gameObject()->transform().position(), (engine::Vector3{5, 0, 7}));
  rig->SetCamera(MoveDir::Left, body, false);  // not the player's head
  engine::Engine::RunFrames(4);
  EXPECT_EQ(rig->selfiesTaken(), 0);
  // The direction still picks the mount: the camera hangs under the left one although no picture
  // is taken.
  EXPECT_EQ(rig->selfieCamera->parent(), rig->left.get());
  // No frame runs between these two calls, so the second must not swallow the first one's picture.
  rig->SetCamera(MoveDir::Down, body, true);
  rig->SetCamera(MoveDir::Right, body, true);  // two in one frame: two pictures
  engine::Engine::RunFrames(4);
  EXPECT_EQ(rig->selfiesTaken(), 2);
  auto* camera = rig->gameObject()->GetComponentInChildren<engine::Camera>(true);
  EXPECT_FALSE(camera->enabled());
  EXPECT_GE(camera->targetTexture->fillCount(), 1);
}

}  // namespace
}  // namespace shamble

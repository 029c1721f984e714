// The headless frame read back in blocks in the assembled game: a block (the share card's, the one
// the card's picture is taken from, and others cut by the screen's edges) painted alone has the pixels
// of the whole frame, on the main screen, through a run, its game-over panel and the results, with and
// without the share card over them.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/screen_capture.h"
#include "engine/presentation/texture.h"
#include "foundation/core/game_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "services/sharing/screenshot.h"
#include "services/sharing/share_screenshot.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

#ifdef SHAMBLE_HAVE_SDL2
TEST(ScreenCaptureInGame, ABlockPaintedAloneHasTheWholeFramesPixelsOnEveryScreen) {
  engine::test_support::TempDataDir dir("shamble-capture-blocks");
  engine::Log::SetPrintToStderr(false);
  test_support::BootPastTheTutorial(4.0);
  GameManager::Instance()->onButtonPressed("Intro");
  struct Block {
    int x, y, w, h;
  };
  const Block blocks[] = {
      {0, 0, 1080, 1350}, {300, 700, 500, 900}, {-40, 1700, 400, 400}, {900, -30, 400, 200}};
  int compared = 0, inHud = 0, inGameOver = 0, onResults = 0, withCard = 0;
  // The line walks on unsteered into a wall; the panel and then the results open.
  for (int frame = 0; frame < 40 * 60; ++frame) {
    engine::Engine::RunFrames(1);
    if (UIScreenManager::IsInHUD()) ++inHud;
    if (UIScreenManager::IsInGameOver()) ++inGameOver;
    if (UIScreenManager::IsOnResults()) ++onResults;
    if (UIScreenManager::IsInGameOver() && inGameOver == 90)
      GameManager::Instance()->onButtonPressed("PostMatch");
    if (frame % 97 != 0) continue;
    // Every other sample with the share card up, as its capture shows it over the screen.
    const int sample = frame / 97;
    engine::GameObject* card = nullptr;
    if (Screenshot* shot = ShareScreenshot::Instance()->screenShot.get(); shot && sample % 2 == 1)
      card = shot->gameObject()->children().front();
    if (card) {
      card->SetActive(true);
      ++withCard;
    }
    const Block& b = blocks[(sample / 2) % std::size(blocks)];
    auto part = engine::Texture2D::Create(std::max(b.w, 1), std::max(b.h, 1));
    ASSERT_TRUE(engine::ScreenCapture::ReadPixels(b.x, b.y, b.w, b.h, *part, 0, 0));
    const engine::Texture2D* whole = engine::ScreenCapture::Frame();
    ASSERT_NE(whole, nullptr);
    auto expected = engine::Texture2D::Create(part->width(), part->height());
    expected->CopyBlock(*whole, b.x, b.y, b.w, b.h, 0, 0);
    ASSERT_EQ(part->bytes(), expected->bytes()) << "frame " << frame << ", block at " << b.x << "," << b.y;
    ++compared;
    if (card) card->SetActive(false);
  }
  EXPECT_GT(inHud, 60);
  EXPECT_GT(inGameOver, 30);
  EXPECT_GT(onResults, 200);
  EXPECT_GT(compared, 20);
  EXPECT_GT(withCard, 10);
  test_support::ShutTheGame();
  engine::Log::SetPrintToStderr(true);
}
#endif

}  // namespace
}  // namespace shamble

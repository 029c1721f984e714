// The store in the window, seen from outside under Xvfb: a fed run dies, goes on to the collection
// and opens the store by the header's button; the screenshot shows the store's box with its rows of
// coin packs and their green buy buttons over the beach.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
// Pixels of the picture within a few steps of the colour (8-bit channels).
int Count(SDL_Surface* s, int r, int g, int b) {
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      SDL_Color c;
      SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c.r, &c.g, &c.b,
                  &c.a);
      n += std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
    }
  return n;
}

TEST(StoreWindow, TheStoreOpensFromTheHeaderAndShowsItsBoxAndCoinPacks) {
  if (!engine::test_support::XvfbInstalled()) GTEST_SKIP() << "Xvfb (xvfb-run) is not installed";
  engine::test_support::TempDataDir data("shamble-store-window");
  shamble::test_support::WriteSavePastTheTutorial();
  const std::string input = (data.path() / "input.txt").string();
  // The line dies at a wall near 12 s; "no thanks" declines, the results' continue goes on to the
  // collection, then the store's button.
  std::ofstream(input)
      << "t=1 key left\nt=14 tap /UICanvas/NotchPosition/GameOver/NoThanks_Button\n"
         "t=16 tap /UICanvas/NotchPosition/PostMatch/Continue_Button\n"
         "t=18 tap /UICanvas/NotchPosition/Header/CoinsContainer/Total Coins Container/StoreButton\n";
  const std::string shot = (data.path() / "shot.png").string();
  const std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                          std::string(SHAMBLE_BINARY) + "' --play --frames 1260 --seed 1 --input '" + input +
                          "' --screenshot '" + shot + "' --data-dir '" + data.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(engine::test_support::RunInXvfb(cmd, "1280x1024x24"), 0) << cmd;
  SDL_Surface* raw = IMG_Load(shot.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  const int all = s->w * s->h;
  // The store's entries (their blue rows) and buy buttons (green), over much of the window.
  EXPECT_GT(Count(s, 46, 82, 117), all / 8) << "the rows of the list";
  EXPECT_GT(Count(s, 64, 166, 77), all / 50) << "the buy buttons";
  EXPECT_GT(Count(s, 255, 217, 51), all / 100) << "the packs' icons and amounts";
  SDL_FreeSurface(s);
}
#endif

}  // namespace
}  // namespace shamble

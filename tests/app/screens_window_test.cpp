// Every screen and kind of dialog in the window, seen from outside under Xvfb: fed sessions take a
// screenshot at each (the feed's "screenshot NAME"), and each picture must show its panel's colour and
// every label of the panel the interface draws, at the rectangle the interface gives it (read from the
// NAME.ui.txt the game writes beside the picture). No pixel goldens: a label counts as drawn when its
// rectangle holds enough pixels of the text's colour over the panel behind it.
// SHAMBLE_KEEP_SHOTS=DIR keeps the pictures of a run in DIR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_boot.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/xvfb.h"

#ifdef SHAMBLE_HAVE_SDL2_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace shamble {
namespace {

namespace fs = std::filesystem;

#ifdef SHAMBLE_HAVE_SDL2_IMAGE

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

// One line of NAME.ui.txt: an image or a label as the interface draws it.
struct Drawn {
  bool label = false;
  std::string path, text;
  float x = 0, y = 0, w = 0, h = 0;  // interface pixels, origin bottom left
  Rgba colour;
};

struct Drawing {
  int screenW = 0, screenH = 0;
  std::vector<Drawn> items;  // in painting order
};

Drawing ReadDrawing(const fs::path& file) {
  Drawing d;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "screen") {
      std::string w, h;
      words >> w >> h;
      d.screenW = std::stoi(w.substr(2));
      d.screenH = std::stoi(h.substr(2));
      continue;
    }
    Drawn item;
    item.label = kind == "label";
    // The path may hold blanks: it runs up to " x=".
    const std::size_t start = kind.size() + 1, at = line.find(" x=", start);
    if (at == std::string::npos) continue;
    item.path = line.substr(start, at - start);
    unsigned colour = 0;
    long x, y, w, h;
    if (std::sscanf(line.c_str() + at, " x=%ld y=%ld w=%ld h=%ld colour=%8x", &x, &y, &w, &h, &colour) != 5)
      continue;
    item.x = static_cast<float>(x), item.y = static_cast<float>(y);
    item.w = static_cast<float>(w), item.h = static_cast<float>(h);
    item.colour = {static_cast<int>(colour >> 24), static_cast<int>((colour >> 16) & 255),
                   static_cast<int>((colour >> 8) & 255), static_cast<int>(colour & 255)};
    if (std::size_t t = line.find(" text=\"", at); t != std::string::npos)
      item.text = line.substr(t + 7, line.size() - t - 8);
    d.items.push_back(item);
  }
  return d;
}

class Picture {
 public:
  explicit Picture(const fs::path& file) {
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() {
    if (s_) SDL_FreeSurface(s_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return s_ != nullptr; }
  int w() const { return s_->w; }
  int h() const { return s_->h; }
  Rgba At(int x, int y) const {
    const Uint32 v = static_cast<const Uint32*>(s_->pixels)[y * (s_->pitch / 4) + x];
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255),
            255};
  }

 private:
  SDL_Surface* s_ = nullptr;
};

struct Box {
  int x0, y0, x1, y1;  // picture pixels, origin top left, x1 / y1 past the end
  int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

int Distance(const Rgba& a, const Rgba& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A colour drawn with alpha over `below`.
Rgba Over(const Rgba& top, const Rgba& below) {
  auto mix = [&](int t, int b) { return (t * top.a + b * (255 - top.a)) / 255; };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

class ShotChecker {
 public:
  ShotChecker(const Picture& pic, const Drawing& drawing) : pic_(pic), d_(drawing) {}

  Box ToPicture(const Drawn& item) const {
    const float kx = static_cast<float>(pic_.w()) / static_cast<float>(d_.screenW),
                ky = static_cast<float>(pic_.h()) / static_cast<float>(d_.screenH);
    Box b{static_cast<int>(item.x * kx), static_cast<int>((d_.screenH - item.y - item.h) * ky),
          static_cast<int>((item.x + item.w) * kx), static_cast<int>((d_.screenH - item.y) * ky)};
    b.x0 = std::clamp(b.x0, 0, pic_.w()), b.x1 = std::clamp(b.x1, 0, pic_.w());
    b.y0 = std::clamp(b.y0, 0, pic_.h()), b.y1 = std::clamp(b.y1, 0, pic_.h());
    return b;
  }

  // The commonest colour in the box (the panel behind a label).
  Rgba Commonest(const Box& b) const {
    std::map<int, int> counts;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        const Rgba c = pic_.At(x, y);
        ++counts[(c.r << 16) | (c.g << 8) | c.b];
      }
    int best = 0, n = -1;
    for (auto [k, v] : counts)
      if (v > n) best = k, n = v;
    return {best >> 16, (best >> 8) & 255, best & 255, 255};
  }

  int Near(const Box& b, const Rgba& colour, int tolerance) const {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) n += Distance(pic_.At(x, y), colour) <= tolerance;
    return n;
  }

  // Whether something opaque is painted after item `i` over the middle of its box.
  bool Covered(std::size_t i) const {
    const Drawn& it = d_.items[i];
    const float cx = it.x + it.w / 2, cy = it.y + it.h / 2;
    for (std::size_t j = i + 1; j < d_.items.size(); ++j) {
      const Drawn& o = d_.items[j];
      if (o.label || o.colour.a < 230) continue;
      if (o.path.rfind(it.path + "/", 0) == 0) continue;  // its own parts
      if (cx > o.x && cx < o.x + o.w && cy > o.y && cy < o.y + o.h) return true;
    }
    return false;
  }

  // Checks the panel at `panel` (its own image, then every label under it that is not covered);
  // returns how many labels were seen drawn.
  int Check(const std::string& panel, bool panelImage) const {
    int labels = 0;
    bool panelSeen = false;
    for (std::size_t i = 0; i < d_.items.size(); ++i) {
      const Drawn& it = d_.items[i];
      const bool under = it.path.rfind(panel + "/", 0) == 0;
      if (!it.label && it.path == panel && !panelSeen) {
        panelSeen = true;
        const Box b = ToPicture(it);
        if (it.colour.a >= 230 && b.area() > 0) {
          EXPECT_GT(Near(b, it.colour, 10), b.area() / 20) << panel << ": too little of the panel's own colour";
        }
        continue;
      }
      if (!it.label || !under || Covered(i)) continue;
      SCOPED_TRACE(it.path + " \"" + it.text + "\"");
      const Box b = ToPicture(it);
      if (b.area() < 16) continue;  // off the screen, or a sliver of it
      const Rgba behind = Commonest(b), ink = Over(it.colour, behind);
      EXPECT_GT(Distance(ink, behind), 40) << "the text's colour is the colour behind it";
      // Glyph cores are drawn in the text's colour; the edges blend with what is behind.
      const int inked = Near(b, ink, 48);
      EXPECT_GE(inked, std::max(4, std::min(b.area() / 200, 30))) << "too few pixels of the text's colour";
      ++labels;
    }
    if (panelImage) {
      EXPECT_TRUE(panelSeen) << "no image drawn at " << panel;
    }
    return labels;
  }

 private:
  const Picture& pic_;
  const Drawing& d_;
};

// A screenshot and the panel it is about, with the labels that must be among those drawn.
struct Expected {
  std::string shot, panel;
  std::vector<std::string> texts;
  bool panelImage = true;  // the panel draws an image of its own
};

// Runs `feed` in the window on the folder and checks every expected shot.
class ScreensWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::test_support::XvfbInstalled()) GTEST_SKIP() << "Xvfb (xvfb-run) is not installed";
  }

  // From now on the game asks its time from a loopback server answering with `date` (a copy of the
  // assets names it).
  void ServeTheTime(const std::string& date) {
    server_ = std::make_unique<engine::test_support::LocalHttpServer>(std::vector<std::string>{});
    server_->Answer(204, {"Date: " + date});
    const fs::path assets = data_.path() / "assets";
    fs::copy(SHAMBLE_ASSET_DIR, assets, fs::copy_options::recursive);
    nlohmann::ordered_json settings;
    {
      std::ifstream in(assets / "settings.json");
      settings = nlohmann::ordered_json::parse(in);
    }
    settings["time"]["serverUrl"] = server_->Url("/generate_204");
    std::ofstream(assets / "settings.json", std::ios::trunc) << settings.dump(2);
    extraEnv_ = "SHAMBLE_ASSETS='" + assets.string() + "' ";
  }

  void Play(const std::string& feed, int frames, const std::vector<Expected>& expected, int seed = 1,
            bool play = true, const std::string& showUi = "") {
    const fs::path input = data_.path() / "feed.txt", shots = data_.path() / "shots";
    fs::create_directories(shots);
    std::ofstream(input) << feed;
    const std::string env = extraEnv_ +
                            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 SHAMBLE_STORE_DIR='" +
                            (data_.path() / "shamble-store").string() + "' SHAMBLE_AD_NETWORK_DIR='" +
                            (data_.path() / "shamble-ads").string() + "' ";
    const std::string cmd = env + "'" + std::string(SHAMBLE_BINARY) + "'" + (play ? " --play" : "") +
                            (showUi.empty() ? "" : " --show-ui '" + showUi + "'") + " --frames " +
                            std::to_string(frames) + " --seed " + std::to_string(seed) + " --input '" +
                            input.string() + "' --screenshot '" + (shots / "last.png").string() +
                            "' --data-dir '" + data_.string() + "' > '" +
                            (data_.path() / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(engine::test_support::RunInXvfb(cmd, "1280x1024x24", 150), 0) << cmd;
    if (const char* keep = std::getenv("SHAMBLE_KEEP_SHOTS"); keep && *keep) {
      std::error_code ec;
      fs::create_directories(keep, ec);
      fs::copy(shots, keep, fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
      fs::copy(data_.path() / "log.txt", keep, fs::copy_options::overwrite_existing, ec);
    }
    for (const Expected& e : expected) {
      SCOPED_TRACE("screenshot " + e.shot);
      const Picture pic(shots / (e.shot + ".png"));
      ASSERT_TRUE(pic.ok()) << "no picture " << e.shot;
      const Drawing drawing = ReadDrawing(shots / (e.shot + ".ui.txt"));
      ASSERT_GT(drawing.screenW, 0);
      ShotChecker checker(pic, drawing);
      EXPECT_GT(checker.Check(e.panel, e.panelImage), 0) << "no label of " << e.panel << " drawn";
      for (const std::string& text : e.texts) {
        const bool found = std::any_of(drawing.items.begin(), drawing.items.end(), [&](const Drawn& it) {
          return it.label && it.path.rfind(e.panel + "/", 0) == 0 && it.text == text;
        });
        EXPECT_TRUE(found) << "\"" << text << "\" is not among " << e.panel << "'s labels";
      }
    }
  }

  engine::test_support::TempDataDir data_{"shamble-screens-window"};
  std::unique_ptr<engine::test_support::LocalHttpServer> server_;
  std::string extraEnv_;
};

// Feed lines in time order from (seconds, event) pairs.
std::string Feed(std::vector<std::pair<double, std::string>> events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::ostringstream out;
  for (const auto& [at, event] : events) out << "t=" << at << " " << event << "\n";
  return out.str();
}

constexpr const char* kNotch = "/UICanvas/NotchPosition";

std::string At(const std::string& path) {
  return std::string(kNotch) + path;
}

// A fresh data folder: the main screen, then the first run's tutorial with its first popup.
TEST_F(ScreensWindow, TheFirstLaunchShowsTheMainScreenAndTheTutorialPopup) {
  Play(Feed({{2, "screenshot main"}, {8, "screenshot tutorial"}}), 500,
       {{"main", At("/MainScreen"), {"SHAMBLE", "PLAY", "ZOMBIES"}},
        {"tutorial", At("/TutorialScreen/TutorialPopup/Panel"), {"Tap to continue"}}},
       3);
}

// A save past the tutorial: the main screen, the intro, the HUD, the pause panel with the settings
// and the credits over it, the game over, the rate question and the results, the collection with the
// giveaway it opens, and the store.
TEST_F(ScreensWindow, ARunOnASavePastTheTutorialThroughEveryScreen) {
  shamble::test_support::WriteSavePastTheTutorial();
  const std::string settings = At("/Settings(Clone)/Dialog_Box"), credits = At("/Credits(Clone)/Dialog_Box");
  const std::string feed = Feed({
      {1, "key left"},  // into the wall: the line dies a few seconds after the pause
      {2, "screenshot main"},
      {4, "screenshot intro"},
      {6.5, "screenshot hud"},
      {7, "focus off"},  // the game pauses
      {7.8, "screenshot pause"},
      {8, "tap " + At("/HUD/PauseScreen/Settings_Button")},
      {9.2, "screenshot settings"},
      {9.5, "tap " + settings + "/Credits"},
      {10.8, "screenshot credits"},
      {11, "tap " + credits + "/Close_Button"},
      {12, "tap " + settings + "/Close_Button"},
      {13, "focus on"},
      {13.5, "tap " + At("/HUD/PauseScreen/Resume_Button")},
      {20, "screenshot gameover"},
      {22, "tap " + At("/GameOver/NoThanks_Button")},
      {23.5, "screenshot rate"},
      {24.5, "tap " + At("/PopUpContainer/RatingsDialog(Clone)/Dialog_Box/Button_2")},
      {25.5, "screenshot results"},
      {26, "tap " + At("/PostMatch/Continue_Button")},
      {28.5, "screenshot giveaway"},
      {30, "tap " + At("/Header/CoinsContainer/Total Coins Container/StoreButton")},
      {32.5, "screenshot store"},
  });
  Play(feed, 1980,
       {{"main", At("/MainScreen"), {"PLAY", "ZOMBIES"}},
        {"intro", At("/Intro"), {}, false},
        {"hud", At("/HUD/TopStrip"), {"x1"}},
        {"pause", At("/HUD/PauseScreen"), {"PAUSED", "RESUME", "SETTINGS"}},
        {"settings", settings, {"Settings", "Music", "Credits", "Restore purchases"}},
        {"credits", credits, {"Credits"}},
        {"gameover", At("/GameOver"), {"CONTINUE", "WATCH VIDEO", "NO THANKS"}},
        {"rate", At("/PopUpContainer/RatingsDialog(Clone)/Dialog_Box"), {"Enjoying Shamble?", "Yes", "No"}},
        {"results", At("/PostMatch"), {"RESULTS", "SHARE", "CONTINUE"}},
        {"giveaway", At("/PopUpContainer/Special Giveaway(Clone)/Dialog_Box"), {"FREE GIFT!", "NO THANKS"}},
        {"store",
         At("/PopUpContainer/Store(Clone)/Dialog_Box"),
         {"Store", "Free coins", "COINS", "PARTY FAVOURS"}}});
}

// A save past the tutorial on a day the time server answers: the popup chain of the main screen (the
// daily reward, the notification question after it, a starter pack's offer), then the zombie of
// the cycle over the collection.
TEST_F(ScreensWindow, ADayWithTheTimeServerOpensTheTimedDialogs) {
  shamble::test_support::WriteSavePastTheTutorial();
  ServeTheTime("Mon, 04 Jan 2027 12:00:00 GMT");
  const std::string daily = At("/PopUpContainer/DailyLoginDialog(Clone)/Dialog_Box"),
                    question = At("/PopUpContainer/NotificationDialog(Clone)/Dialog_Box"),
                    offer = At("/PopUpContainer/StarterPackPopUp(Clone)/Dialog_Box"),
                    cycle = At("/PopUpContainer/ZombieCycleDialog(Clone)/Dialog_Box");
  const std::string feed = Feed({
      {3, "screenshot daily"},
      {4, "tap " + daily + "/Collect_Button"},
      {6, "screenshot question"},
      {6.5, "tap " + question + "/Yes_Button"},
      {8, "screenshot offer"},
      {9, "tap " + offer + "/Close_Button"},
      {10.5, "tap " + At("/MainScreen/ZombiesButton")},
      {13, "screenshot cycle"},
      {13.5, "tap " + cycle + "/Go_Button"},
      {15.5, "screenshot collection"},
  });
  Play(feed, 960,
       {{"daily", daily, {"Daily Reward", "Day 1", "Day 7", "Collect"}},
        {"question",
         question,
         {"Notifications", "Shall we remind you when your daily reward is ready?", "Yes", "No"}},
        {"offer", offer, {"SALE", "$1.99"}},
        {"cycle", cycle, {"Zombie of the Week", "Let's go"}},
        {"collection", At("/ZombieCollection"), {"PARTY"}, false}},
       1, false);
}

// The generic popups and the miner's dialog, put on the screen by name (`--show-ui`), each opened
// as the game opens a dialog: a hunt needs a character sent hunting, which a short session does not
// reach. (A template without a canvas of its own showed nothing at all.)
TEST_F(ScreensWindow, TheGenericPopupsAndTheMinerShownByName) {
  const struct {
    const char* name;
    std::vector<std::string> texts;
  } dialogs[] = {
      {"OkayOnlyDialog_Prefab", {}}, {"TwoButtonDialog", {"Yes", "No"}}, {"Miner", {"Treasure Hunt"}}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    Play(Feed({{1.5, "screenshot shown"}}), 100,
         {{"shown", "/ShownUi/" + std::string(d.name) + "(Clone)/Dialog_Box", d.texts}}, 1, false, d.name);
  }
}

#endif

}  // namespace
}  // namespace shamble

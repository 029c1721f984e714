// A thousand runs in a row in one process, as a player strings them together: start from the main
// screen, steer round the beach, die, continue for coins or by video now and then, a video for coins
// and the store from the results, restart; a virtual day passes every 50 runs and the game quits and
// starts again on the same data folder every 100. After every run it checks that nothing leaks (live
// objects, components, sequences, tweens, bus listeners, open popups and the human pools back at
// their counts from run 10 of each launch; the heap in use after run 1,000 within a small margin of
// the second launch's run 10; once warm, no HUD frame allocating while the player's line lives, but
// for one now and then at a rare event), and that no coin is lost: every
// change of "Coins" is counted by its source, and the balance equals the start plus the credits
// minus the debits after every run and restart. Prints the figures; exits 1 when a check fails (a
// CTest of the Release pass). `--runs N` for fewer.
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "app/game_runner.h"
#include "app/run_controls.h"
#include "app/scenes.h"
#include "app/wiring.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/live_counts.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/services/ad_mediation_sdk.h"
#include "engine/services/billing_plugin.h"
#include "engine/services/device_clock.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "engine/services/random.h"
#include "engine/ui/tween.h"
#include "field/humans/humans_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/math_helpers.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/run/game_over_information_updater.h"
#include "tests/support/offline_http.h"

namespace {

using namespace shamble;

constexpr double kFrame = 1.0 / 60.0;
// 2027-01-04 12:00 UTC.
constexpr std::int64_t kStartMicros = 1799064000LL * 1000000;
constexpr int kMaxRunFrames = 240 * 60;
constexpr int kWarmRuns = 10;
// At most one HUD frame in this many may allocate while the player's line lives.
constexpr long long kLiveFramesPerAllocating = 5000;

int gFailures = 0;
void Fail(const std::string& what) {
  if (++gFailures <= 20) std::fprintf(stderr, "runs_stress: FAILED: %s\n", what.c_str());
}

// Every change of a currency by source.
struct Ledger : CurrencyLedger {
  std::map<std::string, std::int64_t> credits, debits;
  std::int64_t net = 0;
  void Record(const std::string& key, const char* source, std::int64_t applied) override {
    if (key != Currency::kCoins) return;
    (applied > 0 ? credits : debits)[source] += applied > 0 ? applied : -applied;
    net += applied;
  }
};

struct Counts {
  engine::detail::LiveCounts live;
  int tweens = 0;
  std::size_t listeners = 0;
  std::map<std::string, std::size_t> byEvent;
  std::size_t popups = 0;
  std::size_t pooled = 0;
  std::string Text() const {
    return "objects " + std::to_string(live.objects) + ", components " + std::to_string(live.components) +
           ", sequences " + std::to_string(live.sequences) + ", tweens " + std::to_string(tweens) +
           ", listeners " + std::to_string(listeners) + ", popups " + std::to_string(popups) + ", pooled " +
           std::to_string(pooled);
  }
  // The same objects, components, popups and pooled bodies; no more sequences or tweens than the
  // most the warm runs had at that moment (a results screen may be mid-animation); no event with more
  // listeners than it had, but for a feature that starts listening once it comes into play (a special
  // offer, the rating prompt: one listener under a new name).
  // A run may end with a short animation or a waiting sequence still going (and its one listener):
  // up to two more sequences and tweens and one more listener per event than the warm runs had are
  // that moment, not a leak; a leak grows with the runs and is caught by the objects, the pools and
  // the heap.
  bool Within(const Counts& o) const {
    for (const auto& [name, n] : byEvent) {
      const auto it = o.byEvent.find(name);
      if (n > std::max<std::size_t>(it == o.byEvent.end() ? 0 : it->second, 1) + 1) return false;
    }
    return live.objects == o.live.objects && live.components == o.live.components &&
           live.sequences <= o.live.sequences + 2 && tweens <= o.tweens + 2 && popups == o.popups &&
           pooled == o.pooled;
  }
  void Widen(const Counts& o) {
    live.sequences = std::max(live.sequences, o.live.sequences);
    tweens = std::max(tweens, o.tweens);
  }
};

Counts CountNow() {
  Counts c;
  c.live = engine::detail::CountLive();
  c.tweens = engine::Tween::activeCount();
  if (EventManager* bus = EventManager::Instance()) {
    c.listeners = bus->TotalListenerCount();
    for (const auto& [name, n] : bus->ListenerCounts()) c.byEvent[name] = n;
  }
  if (PopupManager* popups = PopupManager::Instance()) c.popups = popups->OpenPopups().size();
  if (HumansManager* humans = HumansManager::Instance())
    for (const HumanoidPool& p : humans->pools)
      if (p.pool) c.pooled += p.pool->children().size();
  return c;
}

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

class Stress {
 public:
  explicit Stress(int runs) : runs_(runs) {
    char pattern[] = "/tmp/shamble-runs-stress-XXXXXX";
    dir_ = ::mkdtemp(pattern) ? pattern : "/tmp/shamble-runs-stress";
    engine::Log::SetPrintToStderr(std::getenv("STRESS_LOG") != nullptr);
    engine::Paths::SetDataDir(dir_ + "/data");
    std::filesystem::create_directories(dir_ + "/data");
    engine::BillingPlugin::SetStoreDir(dir_ + "/shamble-store");
    engine::AdMediationSdk::SetNetworkDir(dir_ + "/shamble-ads");
    engine::DeviceClock::SetFixedLocalOffset(0);
    Currency::SetLedger(&ledger_);
  }
  ~Stress() {
    Currency::SetLedger(nullptr);
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
    engine::BillingPlugin::SetStoreDir("");
    engine::AdMediationSdk::SetNetworkDir("");
    engine::DeviceClock::SetReal();
    engine::DeviceClock::SetFixedLocalOffset(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  int Run() {
    const auto began = std::chrono::steady_clock::now();
    Launch(1);
    startCoins_ = Coins();
    Counts baseline;
    std::size_t heap10 = 0;
    const int heapBaseRun = runs_ > 100 + kWarmRuns ? 100 + kWarmRuns : kWarmRuns;
    for (int run = 1; run <= runs_; ++run) {
      const char* traceRun = std::getenv("STRESS_TRACE_RUN");
      const bool trace = traceRun && std::atoi(traceRun) == run;
      gTraceAllocations = trace;
      if (run > 1 && (run - 1) % 100 == 0) Relaunch(run);
      if (run > 1 && (run - 1) % 50 == 0) NextDay();
      if (!OneRun(run)) break;
      gTraceAllocations = false;
      CheckCoins(run);
      // A popup the collection brings up on its own (a giveaway a run rolled, the next step of the
      // popup chain) is answered first, so that every run is counted in the same state.
      for (int i = 0; i < 5; ++i) {
        PopupManager* popups = PopupManager::Instance();
        if (!popups || popups->OpenPopups().empty()) break;
        popups->CloseAllPopups();
        Frames(60);
      }
      // The counts are taken on the results screen, the same moment of every run.
      const Counts now = CountNow();
      // Each launch warms its own pools and caches: compare within a launch, from its tenth run.
      const int inLaunch = (run - 1) % 100 + 1;
      if (inLaunch == kWarmRuns - 4) baseline = now;
      if (inLaunch > kWarmRuns - 4 && inLaunch <= kWarmRuns) baseline.Widen(now);
      // A new virtual day brings a day's features into play once (the day's offers and prizes):
      // the counts are taken again a few runs after it, and must hold from then on.
      const int sinceDay = (run - 1) % 50;
      if (inLaunch > kWarmRuns && sinceDay == 4) baseline = now;
      if (inLaunch > kWarmRuns && sinceDay > 4 && sinceDay <= 8) baseline.Widen(now);
      if (inLaunch > kWarmRuns && now.listeners != baseline.listeners && std::getenv("STRESS_LISTENERS"))
        if (EventManager* bus = EventManager::Instance())
          for (const auto& [name, n] : bus->ListenerCounts())
            std::fprintf(stderr, "run %d listener %s x%zu\n", run, name.c_str(), n);
      if (inLaunch > kWarmRuns && sinceDay > 8 && !now.Within(baseline))
        Fail("run " + std::to_string(run) + " holds " + now.Text() + " where run " +
             std::to_string(run - inLaunch + kWarmRuns) + " held " + baseline.Text());
      // The heap's baseline: the tenth run of the second launch, once the features of later sessions
      // are up too (the share card and the screen capture behind it come with the second session and
      // are kept, about 20 MiB, for the rest of the process: not a leak, they do not grow).
      if (run == heapBaseRun) heap10 = HeapInUse();
      if (std::getenv("STRESS_HEAP")) std::fprintf(stderr, "run %d heap %zu KiB\n", run, HeapInUse() / 1024);
      if (run == runs_ && heap10 > 0) {
        const std::size_t heap = HeapInUse();
        std::printf("heap in use: %zu KiB after run %d, %zu KiB after run %d\n", heap10 / 1024, heapBaseRun,
                    heap / 1024, run);
        // The save, the logs' ring and the ad network's history may grow a little; 2 MiB is far below
        // what a leak per run would add over 990 runs.
        if (heap > heap10 + 2 * 1024 * 1024)
          Fail("the heap grew by " + std::to_string((heap - heap10) / 1024) + " KiB");
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("runs: %d in %.1f s (%.1f runs/s), %lld frames (%.0f frames/s), peak memory %ld MiB\n",
                runsDone_, seconds, runsDone_ / seconds, frames_, frames_ / seconds, u.ru_maxrss / 1024);
    std::printf("continues: %d for coins, %d by video; store visits %d; days %d; launches %d\n",
                coinContinues_, videoContinues_, storeVisits_, day_ + 1, launches_);
    std::printf(
        "HUD frames measured %lld: %lld of them allocated (%lld allocations), %lld of those while the "
        "player's line lived\n",
        hudFrames_, allocatingHudFrames_, hudAllocations_, allocatingLiveFrames_);
    // The end of a run allocates in its frames (from the line's death on: the score reported to the
    // leaderboard, the panels brought in); the frames of play before it do not, but for a frame
    // now and then at a rare event (a new high score's hype, the server-time request every 300 s).
    if (hudFrames_ > 0 && allocatingLiveFrames_ * kLiveFramesPerAllocating > hudFrames_)
      Fail(std::to_string(allocatingLiveFrames_) + " of " + std::to_string(hudFrames_) +
           " HUD frames allocated while the player's line lived");
    if (hudFrames_ > 0 && allocatingHudFrames_ * 100 > hudFrames_)
      Fail(std::to_string(allocatingHudFrames_) + " of " + std::to_string(hudFrames_) +
           " HUD frames allocated");
    std::printf("coins: start %d, now %d\n", startCoins_, Coins());
    for (const auto& [source, amount] : ledger_.credits)
      std::printf("  credit %-10s %lld\n", source.c_str(), (long long)amount);
    for (const auto& [source, amount] : ledger_.debits)
      std::printf("  debit  %-10s %lld\n", source.c_str(), (long long)amount);
    if (runsDone_ != runs_)
      Fail("only " + std::to_string(runsDone_) + " of " + std::to_string(runs_) + " runs");
    std::printf("%s\n", gFailures == 0 ? "runs_stress: all checks passed" : "runs_stress: checks failed");
    return gFailures == 0 ? 0 : 1;
  }

 private:
  void Launch(int seed) {
    ++launches_;
    engine::test_support::OfflineHttp::Install();
    engine::Engine::Reset();
    engine::DeviceClock::SetVirtual(kStartMicros + static_cast<std::int64_t>(day_) * 86400 * 1000000);
    engine::Random::InitState(seed);
    MathHelpers::Seed(static_cast<std::uint32_t>(seed));
    // The runs of a player past the tutorial (the tutorial's own runs have tests of their own).
    SaveManager::onDataLoaded.Add([] {
      if (SaveManager* save = SaveManager::Instance()) save->SetSaveData("TutorialIndex", -1);
    });
    WireGame();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    RunControls::Create(false);
    GameBroadcasts::onPlayerDeath.Add([this] { dying_ = true; });
    Frames(5 * 60);
  }

  // Quits as the phone closes the game (the save written) and starts it again on the same folder.
  void Relaunch(int run) {
    engine::Engine::SetFocus(false);
    engine::Engine::Quit();
    const std::int64_t expected = startCoins_ + ledger_.net;
    Launch(run);
    if (Coins() != expected)
      Fail("after the restart before run " + std::to_string(run) + " \"Coins\" is " +
           std::to_string(Coins()) + ", the ledger says " + std::to_string(expected));
  }

  // A day later: focus goes and comes back, as when the phone is picked up the next morning.
  void NextDay() {
    ++day_;
    engine::Engine::SetFocus(false);
    engine::Engine::AdvanceRealTime(86400.0);
    engine::Engine::SetFocus(true);
    Frames(60);
  }

  static int Coins() {
    SaveManager* save = SaveManager::Instance();
    return save ? Currency::Read(*save, Currency::kCoins) : -1;
  }

  void CheckCoins(int run) {
    const std::int64_t expected = startCoins_ + ledger_.net;
    if (Coins() != expected)
      Fail("after run " + std::to_string(run) + " \"Coins\" is " + std::to_string(Coins()) +
           ", the ledger says " + std::to_string(expected));
  }

  static void Press(const char* key) {
    if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed(key);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The player's line has died and its end is playing out (until a continue revives it).
  bool PlayerLineDying() {
    if (!playerLine_) {
      ZombieLinesMngr* lines = engine::FindObjectOfType<ZombieLinesMngr>();
      ZombieController* pc = lines ? lines->PlayerController() : nullptr;
      if (pc) playerLine_ = pc->MyLine;
    }
    ZombieLine* line = playerLine_.get();
    return line && line->TempPause();
  }
  void Frame() {
    ++frames_;
    engine::Engine::Frame(kFrame);
  }

  // One run from the main screen to the results screen and back out of the store; false when the
  // game got stuck.
  bool OneRun(int run) {
    std::mt19937 draw(static_cast<std::uint32_t>(run * 7919));
    // Back on the main screen (the restart leads there, or straight into the next intro).
    for (int i = 0; i < 10 * 60 && !UIScreenManager::IsInHUD() &&
                    UIScreenManager::ActiveScreen() != UIScreenManager::intro.get();
         ++i) {
      if (i % 30 == 0) Press("Intro");
      Frame();
    }
    bool usedCoins = false, usedVideo = false;
    const int turnEvery = 60 + static_cast<int>(draw() % 50);
    int turn = static_cast<int>(draw() % 4);
    for (int f = 0; f < kMaxRunFrames; ++f) {
      if (!UIScreenManager::IsInHUD()) dying_ = false;  // a continue brings the HUD back alive
      if (UIScreenManager::IsOnResults()) break;
      if (UIScreenManager::IsInGameOver()) {
        const unsigned choice = draw() % 4;
        engine::GameObject* panel = UIScreenManager::gameOver.get();
        auto* updater = panel ? panel->GetComponent<GameOverInformationUpdater>() : nullptr;
        if (choice == 0 && !usedCoins && updater && Coins() >= updater->CostToContinue()) {
          usedCoins = true;
          ++coinContinues_;
          updater->PayToContinue();
        } else if (choice == 1 && !usedVideo) {
          usedVideo = true;
          ++videoContinues_;
          Press("SaveLife");
        } else {
          Press("PostMatch");
        }
        Frames(30);
        continue;
      }
      if (UIScreenManager::IsInHUD() && f % turnEvery == 0) {
        // Round the beach, the way a player keeps a line alive, with the pace drawn per run.
        static const char* const kTurns[] = {"left", "down", "right", "up"};
        engine::Input::KeyTap(kTurns[turn++ % 4]);
      }
      // The HUD's own frames once every pool and cache has been used (from run 10 of a launch on, and
      // not the frames of a turn's drag or a death, which start sequences).
      const bool measure = (run - 1) % 100 + 1 > kWarmRuns && UIScreenManager::IsInHUD() &&
                           f % turnEvery > 3 && f % turnEvery < turnEvery - 1;
      const long long before = gHeapAllocations.load(std::memory_order_relaxed);
      const bool traced = gTraceAllocations;
      gTraceAllocations = traced || measure;
      Frame();
      gTraceAllocations = traced;
      const long long n = gHeapAllocations.load(std::memory_order_relaxed) - before;
      dying_ = dying_ || (UIScreenManager::IsInHUD() && PlayerLineDying());
      if (measure && UIScreenManager::IsInHUD()) {
        ++hudFrames_;
        hudAllocations_ += n;
        if (n > 0) ++allocatingHudFrames_;
        if (n > 0 && !dying_) {
          ++allocatingLiveFrames_;
          if (std::getenv("STRESS_LIVE_ALLOCS"))
            std::fprintf(stderr, "run %d frame %d: %lld allocations while the line lives\n", run, f, n);
        }
      }
    }
    if (!UIScreenManager::IsOnResults()) {
      Fail("run " + std::to_string(run) + " never reached the results screen");
      return false;
    }
    Frames(180);
    // Now and then a video for coins from the results (the simulated network plays it through).
    if (draw() % 3 == 0) {
      ++currencyVideos_;
      Press("WatchVideoForCurrency");
      Frames(8 * 60);
    }
    // Now and then the store from the results, closed again.
    if (draw() % 5 == 0) {
      ++storeVisits_;
      Press("Store");
      Frames(60);
      if (PopupManager* popups = PopupManager::Instance()) popups->CloseAllPopups();
      Frames(60);
    }
    // The popups the results bring up are answered (closed) as a player would before going on.
    if (PopupManager* popups = PopupManager::Instance()) {
      for (Dialog* d : popups->OpenPopups())
        if (d && std::getenv("STRESS_POPUPS"))
          std::fprintf(stderr, "run %d popup %s\n", run, d->gameObject()->name().c_str());
      popups->CloseAllPopups();
      Frames(60);
    }
    ++runsDone_;
    Press("RestartGame");
    Frames(30);
    return true;
  }

  int runs_;
  std::string dir_;
  Ledger ledger_;
  int startCoins_ = 0;
  int runsDone_ = 0, launches_ = 0, day_ = 0;
  int coinContinues_ = 0, videoContinues_ = 0, storeVisits_ = 0, currencyVideos_ = 0;
  long long frames_ = 0, hudFrames_ = 0, hudAllocations_ = 0, allocatingHudFrames_ = 0;
  long long allocatingLiveFrames_ = 0;
  bool dying_ = false;
  engine::Ref<ZombieLine> playerLine_;
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 1000;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  shamble::GameRunner::RegisterWithEngine();
  int rc = 0;
  {
    Stress stress(runs);
    rc = stress.Run();
  }
  return rc;
}

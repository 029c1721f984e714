// The stress run's phase probe: where a measured frame's time went, phase by phase of the frame loop,
// and what happened in the frame (bodies switched on and off, A* searches, lines topped up, bullets,
// bombs), written one line per frame to see what the slowest frames do that the others don't.
#pragma once
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/presentation/animator.h"
#include "engine/ui/ui_system.h"
#include "field/humans/humans_manager.h"

namespace shamble::bench {

// Where a frame's time goes, by the frame loop's phases, and what happened in the frame: stamped from
// the loop's own hooks (the physics step, the animation and interface steps, the end of
// the frame), so the game's code runs as it does without it.
struct PhaseProbe {
  using Clock = std::chrono::steady_clock;
  enum Phase { TopUp, FixedUpdates, Physics, Updates, Animators, LateUpdates, Ui, Render, Sweep, kPhases };
  static constexpr const char* kNames[kPhases] = {"topup", "fixedupd", "physics", "update", "anim",
                                                  "late",  "ui",       "render",  "sweep"};
  static inline PhaseProbe* on = nullptr;
  Clock::time_point mark;
  double us[kPhases] = {};
  // What happened: bodies switched on by the bench's top-up, on and off inside the frame (the game's
  // own spawns, conversions, deaths, bodies leaving), A* searches, enemy lines built and zombies joined
  // by the top-up, live bullets and bombs, the player's and the enemy lines' lengths.
  int toppedUp = 0, switchedOn = 0, switchedOff = 0, linesBuilt = 0, zombiesJoined = 0;
  long long searches = 0;
  int bullets = 0, bombs = 0, playerLength = 0, enemyZombies = 0;

  void Start() { mark = Clock::now(); }
  void Lap(Phase p) {
    const auto now = Clock::now();
    us[p] += std::chrono::duration<double, std::micro>(now - mark).count();
    mark = now;
  }
  static void AnimationStep() {
    on->Lap(Updates);
    engine::Animator::StepAll();
    on->Lap(Animators);
  }
  static void UiStep() {
    on->Lap(LateUpdates);
    engine::UiSystem::Step();
    on->Lap(Ui);
  }
  void Clear() { *this = PhaseProbe{}; }
};

// Whether each pooled body is on, in one fixed order (the pools' children), to count switches.
inline void PooledActivity(const HumansManager* humans, std::vector<char>& out) {
  out.clear();
  if (!humans) return;
  for (const HumanoidPool& p : humans->pools)
    for (int i = 0; p.pool && i < p.pool->childCount(); ++i) out.push_back(p.pool->GetChild(i)->activeSelf());
}
inline void CountSwitches(const std::vector<char>& before, const std::vector<char>& after, int& on,
                          int& off) {
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    on += !before[i] && after[i];
    off += before[i] && !after[i];
  }
}

// One line per measured frame: its number, time, then each phase's microseconds and the events.
inline void WritePhases(const char* path, const std::vector<PhaseProbe>& phases,
                        const std::vector<double>& frameUs, long long firstFrame) {
  FILE* out = std::fopen(path, "w");
  if (!out) {
    std::fprintf(stderr, "STRESS_PHASES: cannot write %s\n", path);
    return;
  }
  std::fprintf(out, "frame us");
  for (const char* name : PhaseProbe::kNames) std::fprintf(out, " %s", name);
  std::fprintf(out, " toppedup on off built joined astar bullets bombs player enemyz");
  std::fprintf(out, "\n");
  for (std::size_t i = 0; i < phases.size() && i < frameUs.size(); ++i) {
    const PhaseProbe& p = phases[i];
    std::fprintf(out, "%lld %.2f", firstFrame + static_cast<long long>(i) + 1, frameUs[i]);
    for (double us : p.us) std::fprintf(out, " %.2f", us);
    std::fprintf(out, " %d %d %d %d %d %lld %d %d %d %d", p.toppedUp, p.switchedOn, p.switchedOff,
                 p.linesBuilt, p.zombiesJoined, p.searches, p.bullets, p.bombs, p.playerLength,
                 p.enemyZombies);
    std::fprintf(out, "\n");
  }
  std::fclose(out);
}

}  // namespace shamble::bench

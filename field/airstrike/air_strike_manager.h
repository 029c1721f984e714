// The run's air strikes: picks a bomb pattern allowed in the current wave and drops it on a five-wide
// block of the grid some cells ahead of the player's head; updates the falling bombs of its pool (its
// child objects). Several strikes may run at once and share the pool. The acts, the player's line, the
// brain button, haptics and statistics are reached through the ports (field/ports.h, line/ports.h).
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "field/airstrike/bomb.h"

namespace shamble {

struct AirStrikeDataObject;
struct AirStrikePattern;

class AirStrikeManager : public engine::Component {
 public:
  static constexpr int kBlockWidth = 5;

  // Authored (the shipped record when none is given).
  AirStrikeDataObject* airStrikeInfo = nullptr;
  // The bomb pool, from the children.
  std::vector<engine::Ref<Bomb>> Bombs;
  // Bombs are updated each frame; set by the first strike, cleared by Restart.
  bool bActive = false;

  // Starts one air strike now (nothing without a player head). Its first bombs are placed at once.
  void DropAirStrike();
  // Stops every running strike and switches every bomb off.
  void Restart();

  // The block a strike chooses for a head at cell (px, py) moving along dir, at distance d: its
  // top-left origin (startX, startY), the row of largest y first, clamped into the grid.
  static void BlockOrigin(int px, int py, const engine::Vector3& dir, int d, int& startX, int& startY);
  // The distance range of the current act, [minDist, maxDist), with the brain rule applied.
  void DistanceRange(int& minDist, int& maxDist) const;
  // Strikes still placing bombs.
  int RunningStrikes() const;

  // Creation (on an active object): takes the shipped record when none was authored, keeps room.
  void Awake() override;
  // Whenever enabled: the pool is taken from the children, in child order, and each bomb learns its
  // manager.
  void OnEnable() override;
  // Each frame (scaled time; not while inactive): while bActive, every falling bomb moves; then running
  // strikes whose cooldown has passed place their next bombs.
  void Update() override;
  // When disabled or its object is switched off: running strikes stop (their bombs keep falling).
  void OnDisable() override;

 private:
  struct Run {
    int pattern = -1;  // index into airStrikeInfo->patterns
    int startX = 0, startY = 0;
    int next = 0;    // next entry of missilePositions
    int placed = 0;  // bombs placed so far
    bool playSound = true;
    double resumeAt = 0;  // game time of the next step
    bool running = false;
  };
  void StartRun(int patternIndex);
  // Places bombs from the run's next entry on until a cooldown wait or the pattern's end.
  void StepRun(Run& run);
  Bomb* FreeBomb() const;

  std::vector<Run> runs_;
  std::vector<int> order_;
};

}  // namespace shamble

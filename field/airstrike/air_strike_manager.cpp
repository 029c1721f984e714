/*
 * Runs air strikes as resumable walks over a pattern's cells. DropAirStrike picks a pattern,
 * StartRun fixes the block from the head's position and direction at that moment, and StepRun
 * places bombs until a cooldown interrupts it; Update resumes it later. Runs share one bomb pool,
 * where an inactive object means a free bomb. The pool must be filled by OnEnable before a strike
 * can place anything.
 */
#include "field/airstrike/air_strike_manager.h"

#include <cstdio>
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/services/random.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/ports.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/math_helpers.h"

namespace shamble {

void AirStrikeManager::Awake() {
  if (!airStrikeInfo) airStrikeInfo = AirStrikeDataObject::Load();
  runs_.reserve(8);
  order_.reserve(airStrikeInfo->patterns.size());
}

// The list is rebuilt from nothing at each enabling, so bombs are not listed twice; children
// without a Bomb are passed over.
void AirStrikeManager::OnEnable() {
  Bombs.clear();
  for (int i = 0; i < gameObject()->childCount(); ++i)
    if (Bomb* b = gameObject()->GetChild(i)->GetComponent<Bomb>()) {
      b->SetManager(this);
      Bombs.emplace_back(b);
    }
}

// The + 1 makes the authored maximum reachable, since the range excludes its upper end: 3 and 6
// give [3, 7), so 3 to 6. Under the brain rule both bounds become 7, and StartRun then takes 7
// without a draw.
void AirStrikeManager::DistanceRange(int& minDist, int& maxDist) const {
  // Any distance beyond the grid's size clamps the block to the same edge; bounding it keeps a wild
  // authored distance from overflowing the cell arithmetic.
  constexpr int kFar = MapManager::MapWidth + MapManager::MapHeight;
  auto bounded = [](int d) { return engine::Mathf::Clamp(d, -kFar, kFar); };
  minDist = bounded(fieldPorts().acts->airStrikeDistMin());
  maxDist = bounded(fieldPorts().acts->airStrikeDistMax()) + 1;
  // Brains in stock that the player cannot use now, and no shield: the strike lands as far as it can.
  const bool brains = fieldPorts().progression->BrainPowerups() > 0;
  if (brains && !fieldPorts().screens->CanUseBrain() && !fieldPorts().player->HasShield()) minDist = maxDist;
}

// The distance moves the block's centre along one axis, x being tested first. The origin is two
// columns left of that centre and two rows above it: a head at (10, 8) moving along +x with d = 4
// has centre (14, 8) and origin (12, 10) before clamping.
void AirStrikeManager::BlockOrigin(int px, int py, const engine::Vector3& dir, int d, int& startX,
                                   int& startY) {
  if (dir.x > 0.5f)
    px += d;
  else if (dir.x < -0.5f)
    px -= d;
  else if (dir.z > 0.5f)
    py += d;
  else
    py -= d;  // a standing head bombs towards smaller y
  startX = engine::Mathf::Clamp(px - 2, 0, MapManager::MapWidth - kBlockWidth);
  startY = engine::Mathf::Clamp(py + 2, 0, MapManager::MapHeight - kBlockWidth);
}

// Shuffling the indices and taking the first pattern that allows the wave gives a random choice
// among the allowed ones. Each call draws anew, so the same pattern may come twice in a row.
void AirStrikeManager::DropAirStrike() {
  engine::GameObject* head = fieldPorts().player->headZombie();
  if (!head || !airStrikeInfo) return;
  bActive = true;
  const int wave = fieldPorts().acts->curWave();
  const auto& patterns = airStrikeInfo->patterns;
  order_.resize(patterns.size());
  std::iota(order_.begin(), order_.end(), 0);
  MathHelpers::Shuffle(order_);
  for (int index : order_) {
    if (!patterns[static_cast<size_t>(index)].AllowsWave(wave)) continue;
    StartRun(index);
    return;
  }
  char line[80];
  std::snprintf(line, sizeof line, "AirStrike: No patterns found for wave: %d", wave);
  engine::Log::Error(line);
}

// Needs a live head, which DropAirStrike has checked. The block is not recomputed later, so a
// strike with a cooldown does not follow the head.
void AirStrikeManager::StartRun(int patternIndex) {
  engine::GameObject* head = fieldPorts().player->headZombie();
  const engine::Vector3 headPos = head->transform().position();
  const int px = MapManager::CellCoord(headPos.x), py = MapManager::CellCoord(headPos.z);
  int minDist = 0, maxDist = 0;
  DistanceRange(minDist, maxDist);
  // An empty range (the brain rule) gives its lower bound.
  const int d = maxDist > minDist ? engine::Random::Range(minDist, maxDist) : minDist;
  const engine::Vector3 dir = fieldPorts().player->GetVel();
  Run run;
  run.pattern = patternIndex;
  BlockOrigin(px, py, dir, d, run.startX, run.startY);
  run.running = true;
  char line[128];
  std::snprintf(line, sizeof line,
                "AirStrike: pattern %d at wave %d, head (%d, %d), distance %d, block (%d, %d)", patternIndex,
                fieldPorts().acts->curWave(), px, py, d, run.startX, run.startY);
  engine::Log::Info(line);
  // Reuse a finished slot (the list only grows past its reserve when more strikes overlap).
  Run* slot = nullptr;
  // Assigning a fresh Run over a finished slot resets its next entry, sound flag and resume time
  // together.
  for (Run& r : runs_)
    if (!r.running) {
      slot = &r;
      break;
    }
  if (!slot) slot = &runs_.emplace_back();
  *slot = run;
  // The first step happens here, not in the next Update, so the first bombs appear at once.
  StepRun(*slot);
}

// A burst bomb stays active until its blast ends, so it cannot be taken again before then.
Bomb* AirStrikeManager::FreeBomb() const {
  for (const auto& ref : Bombs)
    if (Bomb* b = ref.get(); b && !b->gameObject()->activeSelf()) return b;
  return nullptr;
}

void AirStrikeManager::StepRun(Run& run) {
  const AirStrikePattern& p = airStrikeInfo->patterns[static_cast<size_t>(run.pattern)];
  const int count = static_cast<int>(p.missilePositions.size());
  while (run.next < count) {
    // The entry is consumed before any test, so a cell outside the grid or one met with an empty
    // pool is skipped for good. Entry 7 is column 2, row 1: cell (startX + 2, startY - 1).
    const int i = run.next++;
    const int x = run.startX + i % AirStrikePattern::kColumns;
    const int y = run.startY - i / AirStrikePattern::kColumns;
    if (!p.missilePositions[static_cast<size_t>(i)] || MapManager::IsOutOfBounds(x, y)) continue;
    if (Bomb* bomb = FreeBomb()) {
      bomb->InitBomb({static_cast<float>(x), airStrikeInfo->bombStartingHeight, static_cast<float>(y)},
                     airStrikeInfo->bombFallingSpeed, run.playSound);
      ++run.placed;
    }
    // Without a cooldown the whole pattern lands together, so after the first attempted cell the
    // rest get no explosion sound; with a cooldown each bomb keeps its own.
    if (p.cooldown == 0.0f) run.playSound = false;
    if (p.cooldown > 0.0f) {
      // The wait follows an attempted cell even if no bomb was free; empty and out-of-bounds cells
      // cost no time.
      run.resumeAt = engine::Time::time() + p.cooldown;
      return;
    }
  }
  run.running = false;
  char line[80];
  std::snprintf(line, sizeof line, "AirStrike: pattern %d done, %d bombs", run.pattern, run.placed);
  engine::Log::Info(line);
}

// Bombs move before runs step, so a bomb whose blast ends during its move can be reused in the
// same frame, and one placed here first falls in the next.
void AirStrikeManager::Update() {
  if (bActive)
    for (const auto& ref : Bombs)
      if (Bomb* b = ref.get(); b && b->gameObject()->activeSelf()) b->UpdateBomb();
  const double now = engine::Time::time();
  for (Run& run : runs_)
    if (run.running && now >= run.resumeAt) StepRun(run);
}

// Stopped runs are not resumed on enabling; their slots become reusable.
void AirStrikeManager::OnDisable() {
  for (Run& run : runs_) run.running = false;
}

// Runs are stopped first so none places more bombs. Switching a bomb off goes through its
// OnDisable, which hides the blast and settles a pending near miss.
void AirStrikeManager::Restart() {
  bActive = false;
  for (Run& run : runs_) run.running = false;
  for (const auto& ref : Bombs)
    if (Bomb* b = ref.get(); b && b->gameObject()->activeSelf()) b->gameObject()->SetActive(false);
}

int AirStrikeManager::RunningStrikes() const {
  int n = 0;
  for (const Run& run : runs_) n += run.running;
  return n;
}

}  // namespace shamble

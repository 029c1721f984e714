#include "field/pickups/pickup.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "field/ports.h"
#include "foundation/field/map_manager.h"

namespace shamble {

namespace {

// The free (non-obstacle) cell nearest to (x, y), searched ring by ring; false when the grid has none.
bool NearestFreeCell(int x, int y, int& outX, int& outY) {
  const int maxRing = MapManager::MapWidth + MapManager::MapHeight;
  for (int r = 1; r <= maxRing; ++r) {
    int best = std::numeric_limits<int>::max();
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
        const int cx = x + dx, cy = y + dy;
        if (MapManager::IsOutOfBounds(cx, cy) || !MapManager::IsTileValid(cx, cy, false, false)) continue;
        const int d = dx * dx + dy * dy;
        if (d < best) {
          best = d;
          outX = cx;
          outY = cy;
        }
      }
    if (best != std::numeric_limits<int>::max()) return true;
  }
  return false;
}

}  // namespace

void Pickup::Attract(engine::GameObject* attractor, float flySpeed) {
  if (Attractor || !attractor) return;
  if (!bFindingEmptySpot) lyingHeight_ = transform().position().y;
  Attractor = attractor;
  Target = attractor;
  attracted_ = true;
  if (Trail) Trail->setEnabled(true);
  bFindingEmptySpot = false;
  speed = flySpeed;
}

void Pickup::StopAttract(engine::GameObject* attractor) {
  if (!attractor || Attractor.get() != attractor) return;
  Attractor.reset();
  attracted_ = false;
  bFindingEmptySpot = true;
  if (Trail) Trail->setEnabled(false);
  // Along the ground: a drift with a height component could sink through an obstacle cell for ever.
  engine::Vector3 d = Target ? Target->transform().position() - transform().position() : engine::Vector3{};
  d.y = 0;
  direction = d.normalized();
}

void Pickup::OnEnable() {
  Attractor.reset();
  attracted_ = false;
  Target.reset();
  bFindingEmptySpot = false;
  lyingHeight_ = transform().position().y;
  fieldPorts().services->SpawnPowerup(MyType);
}

void Pickup::OnDisable() {
  if (Trail) Trail->Clear();
  Attractor.reset();
  attracted_ = false;
  bFindingEmptySpot = false;
}

void Pickup::Update() {
  if (Attractor) {
    if (Attractor->activeInHierarchy()) {
      const engine::Vector3 goal = Target->transform().position() + engine::Vector3{0, 0.5f, 0};
      transform().setPosition(
          engine::Vector3::MoveTowards(transform().position(), goal, speed * engine::Time::deltaTime()));
    } else {
      StopAttract(Attractor.get());
    }
    return;
  }
  if (attracted_) {
    // The attractor was destroyed outright while the pickup flew: it settles from where it is.
    attracted_ = false;
    bFindingEmptySpot = true;
    direction = {};
  }
  if (bFindingEmptySpot) Drift();
}

void Pickup::Drift() {
  engine::Vector3 p = transform().position() + direction * engine::Time::deltaTime();
  transform().setPosition(p);
  const int x = MapManager::CellCoord(p.x), y = MapManager::CellCoord(p.z);
  if (MapManager::IsOutOfBounds(x, y)) {
    gameObject()->SetActive(false);
    return;
  }
  if (MapManager::IsTileValid(x, y, false, false)) {
    Land(x, y);
    return;
  }
  if (direction.sqrMagnitude() == 0.0f) {
    // Released straight above an obstacle: nothing would carry it off, so it goes to the nearest
    // free cell.
    int fx = x, fy = y;
    if (NearestFreeCell(x, y, fx, fy))
      Land(fx, fy);
    else
      gameObject()->SetActive(false);
  }
}

void Pickup::Land(int x, int y) {
  transform().setPosition({static_cast<float>(x), lyingHeight_, static_cast<float>(y)});
  bFindingEmptySpot = false;
}

}  // namespace shamble

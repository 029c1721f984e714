/*
 * Keeps the list of spawn points and puts idle pool members on them. SpawnFromPool takes the first
 * inactive child of a container, lets Search find a point and hands both to Place, whose
 * activation is what marks the member as used. SpawnNearPlayer instead spreads its placements over
 * frames and leaves its chosen points in initialSpawnPoints, which GetRandomSpawnPoint draws from
 * while the player has no head. Broadcasts of the player's death and start of movement switch
 * bActive, which gates SpawnFromPool but not the near-player or forced placements.
 */
#include "field/spawning/spawner_manager.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/services/random.h"
#include "field/ports.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/util/math_helpers.h"
#include "line/camera/camera_view.h"

namespace shamble {

namespace {
// A uniform element of the list; nullptr for an empty one.
SpawnPoint* RandomOf(const std::vector<engine::Ref<SpawnPoint>>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].get();
}
}  // namespace

void SpawnerManager::Init() {
  Singleton<SpawnerManager>::Init();
  spawnPoints.clear();
  // Room for 256 points without reallocation; the list can still grow past that.
  spawnPoints.reserve(256);
  // Both handlers capture this and are registered under it as owner, which lets OnDestroy remove
  // them before they could call into a destroyed manager.
  deathId_ = GameBroadcasts::onPlayerDeath.Add([this] { Stop(); }, this);
  moveId_ = GameBroadcasts::onPlayerStartMoving.Add([this] { Resume(); }, this);
}

void SpawnerManager::OnDestroy() {
  Singleton<SpawnerManager>::OnDestroy();
  GameBroadcasts::onPlayerDeath.RemoveAll(this);
  GameBroadcasts::onPlayerStartMoving.RemoveAll(this);
}

// Duplicates are not filtered: a point added twice is twice as likely in a random draw, and takes
// two RemoveSpawnPoint calls to disappear, as each erases one entry.
void SpawnerManager::AddSpawnPoint(SpawnPoint* point) {
  if (!point) return;
  spawnPoints.emplace_back(point);
  MathHelpers::Shuffle(spawnPoints);
}

void SpawnerManager::RemoveSpawnPoint(SpawnPoint* point) {
  auto it = std::find_if(spawnPoints.begin(), spawnPoints.end(),
                         [&](const engine::Ref<SpawnPoint>& p) { return p.get() == point; });
  if (it != spawnPoints.end()) spawnPoints.erase(it);
}

void SpawnerManager::Clear() {
  fieldPorts().acts->ClearHumans();
  spawnPoints.clear();
}

// Resume comes here too, so each start-of-movement broadcast asks the acts for their initial
// humans again.
void SpawnerManager::StartSpawning() {
  bActive = true;
  // An empty sequence: no initial humans to place.
  if (engine::Sequence initial = fieldPorts().acts->InitialHumans(); initial.valid())
    StartSequence(std::move(initial));
}

// Idle means that the child's own active flag is off; a child switched on under an inactive parent
// still counts as used.
engine::GameObject* SpawnerManager::FirstIdle(engine::GameObject* container) {
  if (!container) return nullptr;
  for (int i = 0; i < container->childCount(); ++i)
    if (engine::GameObject* child = container->GetChild(i); !child->activeSelf()) return child;
  return nullptr;
}

// Activation comes last, so the member is already moved and converted when it becomes active, and
// does not appear at its old place.
void SpawnerManager::Place(engine::GameObject* member, const engine::Vector3& position, bool asHuman) {
  member->transform().setPosition(position);
  if (asHuman) fieldPorts().humans->ConvertToHuman(member);
  member->SetActive(true);
}

bool SpawnerManager::SpawnFromPool(engine::GameObject* container, int type, bool anyType, bool force) {
  if (!bActive) return false;
  // The member is looked up before the point, which spares the search and its raycasts when the
  // pool is used up. Nothing is reserved, so a failed search leaves the pool unchanged.
  engine::GameObject* member = FirstIdle(container);
  if (!member) return false;
  SpawnPoint* point = GetEmptySpawnPoint(type, anyType, force);
  if (!point) return false;
  Place(member, point->transform().position(), type == SpawnPoint::Human);
  return true;
}

bool SpawnerManager::IsOccupied(const SpawnPoint& point, int mask) const {
  engine::RaycastHit hit;
  // The ray starts 2 units above the point and is 2 units long, so it looks for colliders between
  // that height and the point itself.
  engine::Vector3 from = point.transform().position() + engine::Vector3{0.0f, 2.0f, 0.0f};
  return engine::Physics::Raycast(from, engine::Vector3::down(), hit, 2.0f, mask);
}

SpawnPoint* SpawnerManager::Search(int type, bool anyType, bool force, int mask) {
  const int n = static_cast<int>(spawnPoints.size());
  if (n == 0) return nullptr;  // no point to start from
  // The random start varies which point wins: with 5 points and first = 3, the order is 3, 4, 0,
  // 1, 2.
  const int first = engine::Random::Range(0, n);
  for (int k = 0; k < n; ++k) {
    SpawnPoint* p = spawnPoints[static_cast<std::size_t>((first + k) % n)].get();
    if (!p || !(anyType || p->Accepts(type))) continue;
    // Tested before force is considered, so force skips the occupancy test but never places
    // anything in view.
    if (IsInCameraView(p->transform().position())) continue;
    if (force || !IsOccupied(*p, mask)) return p;
  }
  return nullptr;
}

SpawnPoint* SpawnerManager::GetEmptySpawnPoint(int type, bool anyType, bool force) {
  // Only the exact value Human selects the human layers; a combined type such as 3 (Human and
  // Coin) uses raycastLayers.
  return Search(type, anyType, force, type == SpawnPoint::Human ? raycastLayersHuman : raycastLayers);
}

SpawnPoint* SpawnerManager::GetEmptySpawnPoint() {
  return Search(0, true, false, raycastLayers);
}

SpawnPoint* SpawnerManager::GetRandomSpawnPoint(bool empty) {
  // Without a player head the empty argument is ignored, and the result is null until
  // SpawnNearPlayer has filled this list.
  if (!fieldPorts().player->HasPlayerHead()) return RandomOf(initialSpawnPoints);
  if (empty) return GetEmptySpawnPoint();
  // This draw tests neither view nor occupancy, unlike the branch above.
  return RandomOf(spawnPoints);
}

SpawnPoint* SpawnerManager::GetClosestSpawnPoint(const engine::Vector3& position) const {
  SpawnPoint* best = nullptr;
  float bestDist = 0.0f;
  for (const auto& ref : spawnPoints) {
    SpawnPoint* p = ref.get();
    if (!p) continue;
    float d = (p->transform().position() - position).sqrMagnitude();
    if (!best || d < bestDist) {
      best = p;
      bestDist = d;
    }
  }
  return best;
}

bool SpawnerManager::IsInCameraView(const engine::Vector3& position) const {
  const engine::Camera* cam = MainCam ? MainCam.get() : engine::Camera::main();
  if (!cam) return false;  // nothing is drawn, so nothing is in view
  const CameraView& view = CameraView::Of(*cam);
  const engine::Vector3 s = view.Screen(position);
  // With the default margin of 70 and a screen 800 wide, x counts as in view between -70 and 870,
  // both ends excluded.
  return s.x > -cameraDeltaX && s.x < view.screenWidth() + cameraDeltaX && s.y > -63.0f &&
         s.y < view.screenHeight() + 1.0f;
}

// The position and the containers are taken by value because the coroutine goes on using its
// parameters after the caller has returned.
engine::Sequence SpawnerManager::SpawnNearPlayer(engine::Vector3 playerPosition,
                                                 std::vector<engine::Ref<engine::GameObject>> containers,
                                                 int type) {
  // Sorting a copy leaves the random order of spawnPoints alone. Empty references must go before
  // the sort, since dist dereferences each one.
  sortScratch_.assign(spawnPoints.begin(), spawnPoints.end());
  sortScratch_.erase(std::remove_if(sortScratch_.begin(), sortScratch_.end(), [](auto& p) { return !p; }),
                     sortScratch_.end());
  auto dist = [&](const engine::Ref<SpawnPoint>& p) {
    return (p->transform().position() - playerPosition).sqrMagnitude();
  };
  std::sort(sortScratch_.begin(), sortScratch_.end(), [&](auto& a, auto& b) { return dist(a) < dist(b); });
  // The cut comes before the type filter, so fewer than 15 points may remain, or none, even if
  // suitable ones lie farther away.
  if (sortScratch_.size() > kNearPlayerPoints) sortScratch_.resize(kNearPlayerPoints);
  initialSpawnPoints.clear();
  for (auto& p : sortScratch_)
    if (p->Accepts(type)) initialSpawnPoints.push_back(p);
  MathHelpers::Shuffle(initialSpawnPoints);

  std::size_t next = 0;
  for (std::size_t c = 0; c < containers.size() && next < initialSpawnPoints.size(); ++c) {
    if (c > 0) co_await engine::NextFrame();
    // Checked again because initialSpawnPoints is a member that another SpawnNearPlayer may have
    // rebuilt during the wait.
    if (next >= initialSpawnPoints.size()) break;
    SpawnPoint* point = initialSpawnPoints[next++].get();  // used up whether or not a member is free
    engine::GameObject* member = FirstIdle(containers[c].get());
    if (member && point) Place(member, point->transform().position(), type == SpawnPoint::Human);
  }
}

void SpawnerManager::ForceSpawnHumanAtPos(engine::GameObject* container, engine::GameObject* marker) {
  if (marker) ForceSpawnHumanAtPos(container, marker->transform().position());  // no place: nobody
}

bool SpawnerManager::ForceSpawnHumanAtPos(engine::GameObject* container, const engine::Vector3& position) {
  engine::GameObject* member = FirstIdle(container);
  if (!member) return false;  // no idle member: nobody is placed
  Place(member, position, true);
  return true;
}

}  // namespace shamble

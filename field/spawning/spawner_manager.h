// The run's spawn-point service: keeps the spawn points of the current layout (in random order),
// places pooled objects on free points out of the camera's view or on the points nearest the player,
// and answers the spatial questions of humans and lines (closest point, random point, in view).
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/camera.h"
#include "field/spawning/spawn_point.h"
#include "foundation/core/singleton.h"

namespace shamble {

class SpawnerManager : public Singleton<SpawnerManager> {
 public:
  static constexpr int kNearPlayerPoints = 15;

  // What makes a point occupied for pickups and castles, and for humans.
  int raycastLayers = 0;
  int raycastLayersHuman = 0;
  // The registered points of the current layout, in random order.
  std::vector<engine::Ref<SpawnPoint>> spawnPoints;
  // The near-player points chosen by the last near-player spawn.
  std::vector<engine::Ref<SpawnPoint>> initialSpawnPoints;
  // The camera of the view test (the main camera when unset).
  engine::Ref<engine::Camera> MainCam;
  // Spawning allowed: false from the player's death until the player starts moving again.
  bool bActive = false;
  // Horizontal margin of the view test, in screen pixels.
  float cameraDeltaX = 70.0f;

  // Appends the point and shuffles the whole list.
  void AddSpawnPoint(SpawnPoint* point);
  void RemoveSpawnPoint(SpawnPoint* point);
  // The acts manager's humans cleared, then every point forgotten.
  void Clear();
  // Spawning allowed again; the acts manager's initial humans start.
  void StartSpawning();
  void Stop() { bActive = false; }
  void Resume() { StartSpawning(); }

  // The container's first idle member placed on a free point of the type and activated.
  bool SpawnFromPool(engine::GameObject* container, int type, bool anyType, bool force);
  // A free point out of view: from a random index, every point once, wrapping; nullptr when none.
  SpawnPoint* GetEmptySpawnPoint(int type, bool anyType, bool force);
  // The same with every point a candidate, the mask raycastLayers and no force.
  SpawnPoint* GetEmptySpawnPoint();
  SpawnPoint* GetRandomSpawnPoint(bool empty);
  // The nearest point (squared distance); the earlier in the list on a tie; nullptr with none.
  SpawnPoint* GetClosestSpawnPoint(const engine::Vector3& position) const;
  // Strictly inside the screen widened by cameraDeltaX left and right, 63 pixels below and 1 above.
  bool IsInCameraView(const engine::Vector3& position) const;
  // One member of each container, one container per frame (the first at once), on the shuffled
  // points of the type among the 15 nearest the player.
  engine::Sequence SpawnNearPlayer(engine::Vector3 playerPosition,
                                   std::vector<engine::Ref<engine::GameObject>> containers, int type);
  // The container's first idle member at the marker as a human; no other test.
  void ForceSpawnHumanAtPos(engine::GameObject* container, engine::GameObject* marker);
  // The same at a position (the authored spots of the first tutorial's sunbathers); false when the
  // container has no idle member.
  bool ForceSpawnHumanAtPos(engine::GameObject* container, const engine::Vector3& position);

 protected:
  // First creation: empty list; follows the player's death and start of movement.
  void Init() override;
  // On destruction: stops following the broadcasts.
  void OnDestroy() override;

 private:
  static engine::GameObject* FirstIdle(engine::GameObject* container);
  static void Place(engine::GameObject* member, const engine::Vector3& position, bool asHuman);
  bool IsOccupied(const SpawnPoint& point, int mask) const;
  SpawnPoint* Search(int type, bool anyType, bool force, int mask);

  engine::Event<>::Id deathId_ = 0;
  engine::Event<>::Id moveId_ = 0;
  std::vector<engine::Ref<SpawnPoint>> sortScratch_;
};

}  // namespace shamble

// The play field's visual effects as named pools of ready-made objects: a pool is a container whose
// children are copies of one effect, free exactly while inactive. Tracked effects return to their pool
// by themselves when their particles end, and are all switched off when the game restarts.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/field/tracked_effect.h"

namespace shamble {

struct FXPoolStruct {
  std::string poolName;
  engine::Ref<engine::GameObject> poolContainer;
};

class FXManager : public engine::Component {
 public:
  // The pools the game asks for.
  static const std::vector<std::string>& PoolNames();

  // Authored: the pools, by distinct name.
  std::vector<FXPoolStruct> pools;
  // Filled from `pools` when the manager starts; looked up by any string (a name as a literal builds no
  // std::string on the heap).
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> FXPools;
  // The tracked effects that are playing, in the order they were taken.
  std::vector<engine::Ref<TrackedEffect>> ActiveFX;

  static FXManager* instance() { return instance_; }

  // Place, activate and start a free effect of the pool, and track it.
  static void SpawnFX(std::string_view name, const engine::Vector3& position);
  // As above, then turn it to look along `forward`.
  static void SpawnFX(std::string_view name, const engine::Vector3& position, const engine::Vector3& forward);
  // As the first SpawnFX, then set its label to `text`.
  static void SpawnFXWithText(std::string_view name, const engine::Vector3& position,
                              const std::string& text);
  // Place, turn and activate a free effect that runs and ends by its own components; not tracked.
  static void SpawnSelfContainedFX(std::string_view name, const engine::Vector3& position,
                                   const engine::Vector3& forward);
  // A free effect, neither placed nor activated (the caller does both this frame); with addToActive it
  // is tracked at once. nullptr when none is free.
  static engine::GameObject* GetFX(std::string_view name, bool addToActive);
  // Free objects of the pool; 0 while no manager exists.
  static int GetInactiveInPoolCount(std::string_view name);

  // Switches off every tracked effect, last to first, and empties the list (on restart-game).
  void Restart();

  // When the manager starts (its first frame): becomes the instance, registers the pools and listens
  // for restart-game.
  void Start() override;
  // Each frame: tracked effects whose particles have ended leave the list.
  void Update() override;
  // Stops being the instance and stops listening.
  void OnDisable() override;
  // Also stops being the instance when destroyed while disabled.
  void OnDestroy() override;

 private:
  // The pool's container, or nullptr after logging "FX Error: No pool for: " + name.
  engine::GameObject* Container(std::string_view name);
  engine::GameObject* FindFree(std::string_view name);
  // The free object's particle controller; nullptr (with an error) when the object has none.
  TrackedEffect* EffectOf(engine::GameObject* obj, std::string_view name);
  TrackedEffect* Spawn(std::string_view name, const engine::Vector3& position);

  static FXManager* instance_;
  engine::Event<>::Id restartListener_ = 0;
};

}  // namespace shamble

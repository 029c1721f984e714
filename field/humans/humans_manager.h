// The scene's registry of humans: every pre-made human body of the pools, and the humans acting now.
// The zombie side asks it for the humans a bat stuns, a grabber takes or a boombox makes dance; the
// spawning asks how many civilians are about. It also builds the scene's body pools. The line and
// the acts reach it through their ports (field/registry_ports.h).
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "field/acts/humanoid_pool.h"
#include "line/body/human.h"

namespace shamble {

class ActsManager;
class CharactersDataObject;
class HumanBehaviour;
struct HumansRecord;

class HumansManager : public engine::Component {
 public:
  // The human part of every pooled body, pools in order, children in order (rebuilt by Initialize).
  std::vector<engine::Ref<HumanBehaviour>> allHumans;
  // The humans acting now, in no particular order.
  std::vector<HumanBehaviour*> activeHumans;
  // The pools this registry built (see BuildPools); the acts manager's list.
  std::vector<HumanoidPool> pools;

  static HumansManager* Instance() { return instance_; }

  void Initialize(const std::vector<HumanoidPool>& humanoidPools);
  void ClearActiveHumans();
  // The human part's own report: joins (true) or leaves (false) the acting set.
  void HumanSetActive(HumanBehaviour* human, bool active);

  // The nearest acting human with an enabled part; on a tie the first met. nullptr with none.
  HumanBehaviour* FindClosestHuman(const engine::Vector3& point) const;
  // Stuns every acting human with an enabled part within the squared range that can be stunned;
  // returns them in the order met (the list is reused by the next call).
  const std::vector<HumanBehaviour*>& TryStunHumans(const engine::Vector3& point, float rangeSqr, float time);
  // The first acting human met within the radius (not the nearest; the part may be disabled).
  HumanBehaviour* TryGrabHuman(const engine::Vector3& point, float radius) const;
  // The humans in reach that are not stunned dance to the carrier (at most one party sound). With
  // `fillHashSet` the set ends up holding exactly those humans.
  void DoBoombox(engine::GameObject* boomboxer, const engine::Vector3& point, float radius, bool fillHashSet,
                 HumanSet* set);
  // Every acting human dancing to that carrier stops.
  void StopBoombox(engine::GameObject* boomboxer);
  // Acting civilians (armed humans are not counted).
  int GetActiveHumansAmount() const;

  // Builds one pool container per kind of the record (under `parent`) with its bodies, idle.
  void BuildPools(engine::GameObject* parent, const HumansRecord& record, const CharactersDataObject* roster);
  // Hands the registry's pools to an acts manager.
  static void ConnectActs(ActsManager& acts);

 protected:
  // Creation: becomes the registry.
  void Awake() override;
  // On destruction: stops being the registry.
  void OnDestroy() override;

 private:
  static bool Acting(const HumanBehaviour* h);
  static inline HumansManager* instance_ = nullptr;
  std::vector<HumanBehaviour*> stunned_;
};

}  // namespace shamble

// The one component that runs every zombie line: each enabled controller per frame and per fixed
// step, free controllers handed out for new and split lines, the enemy controllers reset on restart,
// and the pools of power-up effect objects and the coins container the controllers share.
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "line/body/human.h"

namespace shamble {

class PickupDataObject;
class ZombieController;

class ZombieLinesMngr : public engine::Component {
 public:
  // Authored: every controller of the scene in a fixed order, exactly one of them the player's.
  std::vector<engine::Ref<ZombieController>> zombieControllers;
  engine::Ref<engine::GameObject> ShieldsPool;
  engine::Ref<engine::GameObject> MagnetsPool;
  engine::Ref<engine::GameObject> BoomboxPool;
  engine::Ref<engine::GameObject> CoinsContainer;
  const PickupDataObject* PickupVars = nullptr;
  engine::Ref<engine::GameObject> HumansMngr;

  ZombieController* PlayerController() const { return playerController.get(); }
  // Enabled controllers, the player's included.
  int NumUsedControllers() const;
  // The first disabled controller; with none and `bKillOffscreenAILine`, the first enemy line wholly
  // out of view is ended and its (still enabled) controller returned; otherwise none.
  ZombieController* GetAvailableController(bool bKillOffscreenAILine);
  // On the restart broadcast: every controller's Restart, and the enemy controllers are disabled.
  void Restart();
  static bool CanAttractCoin(const engine::Vector3& coinPos, const engine::Vector3& pos, float radius);
  void DoBoombox(engine::GameObject* boomboxer, const engine::Vector3& position, float radius, bool fill,
                 HumanSet& dancing);
  void StopBoombox(engine::GameObject* boomboxer);
  // A coin flies to the object it was sent to (AttractCoin) until it is stopped for that object: the
  // objects coins of a container were sent to are kept until a stop for them has gone over that
  // container, so that a stop for any other object (each zombie that dies or joins an enemy line)
  // needs no walk over the coins. More objects than there is room for: every stop walks.
  void NoteAttractor(engine::GameObject* attractor, engine::GameObject* coins);
  bool MayHaveAttracted(const engine::GameObject* source, const engine::GameObject* coins) const;
  void ForgetAttractor(const engine::GameObject* source, const engine::GameObject* coins);
  // The first inactive object of the pool, not activated here; none when all are in use.
  engine::GameObject* GetAvailableShield() const { return FirstFree(ShieldsPool.get()); }
  engine::GameObject* GetAvailableMagnet() const { return FirstFree(MagnetsPool.get()); }
  engine::GameObject* GetAvailableBoombox() const { return FirstFree(BoomboxPool.get()); }

  // Before the first update: finds the player's controller, introduces itself to every controller and
  // listens for the restart broadcast.
  void Start() override;
  // Each frame (scaled time): every enabled controller's frame step; at time scale 0 only the
  // player's, and only while a tutorial step waits for input.
  void Update() override;
  // Each fixed step (not at time scale 0): every enabled controller's fixed step, in list order; a
  // controller handed out during the step runs from the next one.
  void FixedUpdate() override;
  // When destroyed: stops listening.
  void OnDestroy() override;

 private:
  static engine::GameObject* FirstFree(engine::GameObject* pool);

  engine::Ref<ZombieController> playerController;
  engine::Event<>::Id restartListener = 0;
  std::vector<char> runThisStep;
  struct Attractor {
    engine::Ref<engine::GameObject> object, coins;
  };
  static constexpr int kAttractors = 16;
  Attractor attractors[kAttractors];
  int attractorCount = 0;
  bool attractorsOverflow = false;
};

}  // namespace shamble

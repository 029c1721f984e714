// One pooled bomb of the air strikes: placed high above a cell with its shadow on the ground, falls,
// and bursts into a blast trigger ("BombExplosion") that lasts the record's explosion lifetime. A
// blast that came within 2 units of the player's head counts a near miss when it ends.
#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class TrailRenderer;
}  // namespace engine

namespace shamble {

class AirStrikeManager;

class Bomb : public engine::Component {
 public:
  static constexpr float kNearMissDistSqr = 4.0f;
  static constexpr float kShadowLift = 0.2f;

  // Authored parts.
  engine::Ref<engine::GameObject> myBomb;             // the falling model (child)
  engine::Ref<engine::GameObject> myShadow;           // the landing shadow
  engine::Ref<engine::GameObject> explosionCollider;  // the blast trigger, tagged "BombExplosion"
  engine::Ref<engine::TrailRenderer> myTrail;
  engine::Ref<engine::GameObject> myExplosionLoop;  // lingering blast effect

  // Set by the manager; the bomb's own source is found at its first use.
  engine::Ref<AirStrikeManager> myMngr;
  engine::Ref<engine::AudioSource> audioSource;
  float fallingSpeed = 0;
  int floorLayer = -1;  // mask of "Floor", taken when first placed
  bool bExploded = false;
  bool bWasNearMiss = false;
  bool playSound = false;

  void SetManager(AirStrikeManager* manager);
  // Places the bomb at startingPos and starts its fall; the falling sound always plays.
  void InitBomb(const engine::Vector3& startingPos, float speed, bool playSound);
  // One frame of the fall (called by the manager): at the ground the bomb bursts.
  void UpdateBomb();

  // Each frame (scaled time; not while inactive) while the blast lasts: the blast's timer and the near-miss
  // test; the frame of the impact is not counted twice.
  void Update() override;
  // When its object is switched off (end of the blast, restart): the blast is hidden and a near miss
  // is counted if the player's head is still there and active.
  void OnDisable() override;

 private:
  void Explode();
  void BlastStep();
  engine::GameObject* Head() const;

  float blastTimer_ = 0;
  std::int64_t blastFrame_ = -1;
};

}  // namespace shamble

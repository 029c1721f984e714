// A pooled sand castle on the beach: any zombie line that runs into it intact smashes it; the ruin
// stays while its dust plays, then sinks into the sand and the castle returns to its pool.
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/audio.h"
#include "engine/presentation/particles.h"
#include "line/line/line_sand_castle.h"

namespace shamble {

class SandCastle : public LineSandCastle {
 public:
  using State = LineSandCastle::State;

  // The effect pool of the dust.
  static constexpr const char* kDestroyEffect = "SandcastleDestroy";
  // Sinking speed (units per second, game time) and the height at which the ruin is gone.
  static constexpr float kSinkSpeed = 1.0f;
  static constexpr float kSunkHeight = -0.5f;

  // Authored.
  engine::Ref<engine::GameObject> normalVersion;
  engine::Ref<engine::GameObject> destroyedVersion;
  engine::Ref<engine::ParticleSystem> particleSystem;  // not used by the castle
  engine::AudioClipPtr destroyClip;
  // (coinGrabSound, of LineSandCastle: played by the line when the castle grants coins.)

  // State.
  engine::Ref<engine::GameObject> particleContainer;  // the dust taken from the effect pool
  // (curState, of LineSandCastle.)

  // The ruin shows, the dust plays where the castle stands, the smash sounds. The zombie contact
  // calls it only while the castle is intact.
  void SmashCastle() override;

 protected:
  // When activated (spawned): intact.
  void OnEnable() override;
  // Each frame, scaled game time: a ruin starts sinking once its dust is over; a sinking ruin goes
  // down and is put away at kSunkHeight.
  void Update() override;
  // When deactivated (sunk or cleared): the intact model again, the dust forgotten.
  void OnDisable() override;

 private:
  void ShowIntact();
};

}  // namespace shamble

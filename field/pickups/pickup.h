// A coin or power-up lying on the beach (pooled, free while inactive). A zombie of the player's line
// grabs it on contact; while a magnet pulls it, it flies to the attracting zombie; released before it
// is reached, it drifts along the ground until it lies on a cell that is not an obstacle.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/audio.h"
#include "engine/presentation/particles.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/roster/shared_types.h"
#include "line/line/line_pickup.h"

namespace shamble {

class Pickup : public LinePickup {
 public:
  // Authored (with the kind and grab sound of LinePickup).
  engine::AudioClipPtr ActiveSound;
  engine::AudioClipPtr EndSound;
  bool interuptMusic = false;
  const PickupDataObject* PickupVars = nullptr;  // for the power-up objects; the pickup does not read it
  engine::Ref<engine::TrailRenderer> Trail;

  // State.
  engine::Ref<engine::GameObject> Attractor;  // what the pickup flies to
  engine::Ref<engine::GameObject> Target;     // the attractor, kept after the attraction ends
  bool bFindingEmptySpot = false;
  engine::Vector3 direction{};  // drift direction, in the ground plane
  float speed = 0;              // flight speed, units per second

  // Starts flying to the attractor, unless one is already set (a coin keeps its first attractor).
  void Attract(engine::GameObject* attractor, float flySpeed) override;
  // Ends the flight when `attractor` is the current one, and starts the drift.
  void StopAttract(engine::GameObject* attractor) override;

  bool IsLying() const { return !Attractor && !bFindingEmptySpot; }
  bool IsFlying() const { return static_cast<bool>(Attractor); }

 protected:
  // When activated (spawned): lying, and the spawn is reported.
  void OnEnable() override;
  // Each frame, scaled game time: the flight, or the drift to a free cell.
  void Update() override;
  // When deactivated (grabbed, off the grid or cleared): trail cleared, lying again.
  void OnDisable() override;

 private:
  void Drift();
  // Lays the pickup on cell (x, y) at its lying height, ending the drift.
  void Land(int x, int y);

  float lyingHeight_ = 0;   // the height it lay at before it was pulled up
  bool attracted_ = false;  // an attraction is under way (the attractor may since have been destroyed)
};

}  // namespace shamble

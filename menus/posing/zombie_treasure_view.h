// A row of UI slots posing the owned characters of a list (the coin miner's crew), one per slot; a
// single one shows enlarged when the row asks for it.
#pragma once
#include <vector>

#include "engine/core/object.h"

namespace shamble {

class CharacterLifetimeFlowDataObject;

class ZombieTreasureView : public engine::Component {
 public:
  // The model's scale when only one character is posed and `scaleSingleZombie` is set.
  static constexpr float kSingleScale = 120.0f;

  // --- authored ---
  std::vector<engine::Ref<engine::GameObject>> zombies;  // the slots, each with a ZombiePoser
  bool scaleSingleZombie = false;

  // Poses the owned characters of `characters` in the slots, in order; the other slots keep theirs.
  void SetZombieCollection(const std::vector<const CharacterLifetimeFlowDataObject*>& characters);
};

}  // namespace shamble

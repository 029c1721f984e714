// One roster character as the menus show it: its texts, price, status, upgrade level and party
// points, and a posed model (the human while locked, the zombie once available). A small card sits on
// a collection page; a large model is the selected character's big model, which plays the unlock and
// upgrade animation with particles, a stinger and an emote.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/audio.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace engine {
class Animator;
}

namespace shamble {

class CharactersDataObject;
struct CharacterVars;
class CharacterLifetimeFlowDataObject;

class CharacterInformation : public engine::Component {
 public:
  // --- authored (the card's template) ---
  engine::Ref<engine::GameObject> sandPileImage;
  CharactersDataObject* characterDataObject = nullptr;
  // Template names of the particle objects: the unlock, the first upgrade, the later upgrades.
  std::string upgradeParticleTemplate_1, upgradeParticleTemplate_2, upgradeParticleTemplate_3;
  // Its children are the level marks.
  engine::Ref<engine::GameObject> levelIndicator;
  engine::Ref<engine::GameObject> zotdBanner;
  engine::Ref<engine::GameObject> treasureHuntNotice;
  engine::AudioClipPtr unlockStingerClip, upgradeStingerClip;
  engine::Vector3 selectedScale{55, 55, 55}, unselectedScale{40, 40, 40};

  // --- filling ---
  void SetInformation(Characters c, int indexInCollection, engine::GameObject* collectionHolder, bool isLarge,
                      bool inMainMenu);
  void RefreshInformation();
  // The status, level and party points again, without touching models, notice or banner.
  void RefreshData();
  void SetModelActive(bool active);
  void SetModelScaleToSelected(bool selected);
  void SetAnimationState(bool active, const std::string& stateName);
  // The unlock or upgrade animation of a large model. Ignored while one is pending or running.
  void DisplayAnimation();
  std::string GetAbilityInformation() const;
  void ShowAbilityInformation() const;
  void ShowCollectionInformation() const;
  void SetEmpty() { isEmpty = true; }

  // --- reading ---
  int Cost() const { return character_cost; }
  bool IsPurchased() const { return isPurchased; }
  const std::string& EnumName() const { return enum_name; }
  const std::string& DisplayName() const { return character_name; }
  const std::string& DisplayNameHuman() const { return character_name_human; }
  const std::string& Description() const { return character_description; }
  Characters CharacterID() const { return character; }
  const CharacterVars* Character_vars() const { return character_vars; }
  const engine::AudioClipPtr& GroanClip() const { return groanClip; }
  const engine::AudioClipPtr& PartyClip() const { return partyClip; }
  int PartyPoints() const { return partyPoints; }
  int NextLevelPartyPoints() const { return nextLevelPartyPoints; }
  CharacterLifetimeFlowDataObject* LifeTimeInfo() const { return extraInfo; }
  bool IsEmpty() const { return isEmpty; }
  int CharacterLevel() const { return level; }
  int IndexInCollection() const { return indexInCollection; }
  engine::GameObject* CollectionTransform() const { return collectionContainer.get(); }
  ZombieStatus Status() const { return status; }
  engine::GameObject* Model() const { return modelInstance.get(); }
  engine::GameObject* ParticleObject() const { return particle_go.get(); }
  bool IsLarge() const { return isLarge_; }
  // A display animation is pending or its particles still play.
  bool IsDisplaying() const { return displaying_; }

  // Each frame (real time): the particles' end ends the animation.
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildModel();
  void SetHumanShown(bool human);
  void Banner();
  bool IsMiningNow() const;
  void SetAnimatorFloat(const char* name, float v);
  void SetAnimatorBool(const char* name, bool v);
  void StopListening();
  engine::Sequence Animate();

  Characters character = Characters::Civilian;
  std::string enum_name, character_name, character_name_human, character_description;
  int character_cost = -1;
  CharacterVars* character_vars = nullptr;
  CharacterLifetimeFlowDataObject* extraInfo = nullptr;
  engine::AudioClipPtr groanClip, partyClip;
  ZombieStatus status = ZombieStatus::NOT_PURCHASED;
  bool isPurchased = false;
  int level = 0;
  int partyPoints = 0, nextLevelPartyPoints = 0;
  engine::Ref<engine::GameObject> modelInstance, zombieModel, humanModel;
  engine::Ref<engine::Animator> myAnimator;
  bool isEmpty = false;
  int indexInCollection = 0;
  engine::Ref<engine::GameObject> collectionContainer;
  engine::Ref<engine::GameObject> particleContainer, particle_go;
  engine::AudioClipPtr clipToPlay;
  float emoteType = 0;
  bool isAnimating = false;
  bool canShowSandPile = false;
  bool isLarge_ = false;
  // On the main menu the card poses the zombie the player plays, whatever the saved status says.
  bool inMainMenu_ = false;
  bool displaying_ = false;
  std::string collectionEvents_[2], displayEvent_;
};

}  // namespace shamble

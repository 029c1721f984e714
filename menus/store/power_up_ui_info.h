// One party-favour entry of the store: the magnet and the boombox upgraded through their tiers for
// coins (level = saved tier + 1, the next tier's price, a segmented bar, fully upgraded at the last
// tier), and brains bought one at a time. PowerUpData is the store's description of an entry.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/roster/shared_types.h"
#include "screens/widgets/button_event.h"

namespace engine {
class ParticleSystem;
}

namespace shamble {

struct PowerUpData {
  PickupType type = PickupType::None;
  // The template of the power-up's 3D icon.
  std::string texture;
  // The entry's selection sound.
  AudioManager::Clip clip;
  // Sold one at a time (the brains) rather than upgraded.
  bool isConsumable = false;
};

class PowerUpUIInfo : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::TextLabel> header, description, costAmount, inventoryCountText, newInventoryCountText;
  engine::Ref<engine::GameObject> inventoryContainer, progressContainer, costContainer, maxedContainer;
  engine::Ref<engine::GameObject> iconContainer;
  engine::Ref<ButtonEvent> costButton;
  AudioManager::Clip successfulPurchase, unsuccessfulPurchase;
  // Templates of the purchase effects: a brain, a boombox upgrade, a magnet upgrade.
  std::string shieldParticle, boomboxParticle, magnetParticle;
  // The store tutorial (its name in the tutorial list), during which the first brain is free.
  std::string storeTutorial = "Store";

  // Seconds of real time from a refresh until the bar stands at its target (1 / 1.2).
  static constexpr float kBarGrowthPerSecond = 1.2f;

  void SetInformation(int index, const PowerUpData& powerUp, const PickupDataObject* tiers);
  void RefreshInformation();
  bool CanUpgrade();
  void UpdateCost();
  void OnUpgradeButtonClicked();
  void OnUpgradeSuccessful();

  PickupType PickUpType() const { return pickUpType; }
  int Index() const { return index_in_scroll; }
  const std::string& DisplayName() const { return displayname; }
  const std::string& Description() const { return description_str; }
  int CostForUpgrade() const { return costForUpgrade; }
  int CostForTen() const;
  int InventoryCount() const { return inventoryCount; }
  const AudioManager::Clip& SelectClip() const { return selectClip_; }
  int CurrentUpgradeLevel() const { return currentUpgradeLevel; }
  bool IsUpgradable() const { return isUpgradable; }
  std::string CurrentStat() const;
  std::string NextStat() const;
  std::string LevelInfoText() const;
  engine::GameObject* Icon() const { return powerUp.get(); }
  // Purchase effects still running (tests).
  std::size_t ActiveEffects() const { return activeParticleSystem.size(); }
  // The brain that the store tutorial gives has been taken in this tutorial run.
  static bool TutorialBrainTaken() { return tutorialBrainTaken_; }

  void Awake() override;
  void OnEnable() override;
  // Each frame: stopped purchase effects are destroyed.
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Sequence BarAnimation(float target);
  engine::Sequence RefreshAfter(float realSeconds);
  void PlayIconAnimations();
  void StartEffect(const std::string& templateName, bool allChildren);
  void PunchIcon(float scale);
  bool OnStoreTutorial() const;
  void SetFillWidth(float w);
  float FillWidth() const;

  PickupType pickUpType = PickupType::None;
  int index_in_scroll = 0;
  const PickupDataObject* powerUpVariables = nullptr;
  bool isConsumable = false;
  int currentUpgradeLevel = 1;
  bool isUpgradable = false;
  int costForUpgrade = 0;
  int inventoryCount = 0;
  std::string displayname, description_str;
  engine::Ref<engine::GameObject> powerUp;
  float powerup_scale = 1.5f;
  engine::Ref<engine::RectTransform> progress_mask;
  std::vector<engine::Ref<engine::ParticleSystem>> activeParticleSystem;
  double startTime = 0;
  float startWidth = 0;
  AudioManager::Clip selectClip_;
  engine::SequenceHandle bar_;
  bool listeningForCurrency_ = false;
  // The entry's type has no tier table: shown fully upgraded, its button inert.
  bool noTable_ = false;
  static inline bool tutorialBrainTaken_ = false;
};

}  // namespace shamble

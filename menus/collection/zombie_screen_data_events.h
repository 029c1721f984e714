// The detail panel of the collection screen: the selected character's name, ability and flavour
// texts, then either its unlock progress and price (not owned) or its party points, stars and the
// upgrade missions of its level with their finish-now prices (owned); the coin-miner button and board.
// Its presentations (bar fills, done marks, stars, party points, confetti) are in
// zombie_screen_presentations.cpp. The watch-to-skip offer (menus/skip/) rolls when the panel shows and
// lays its button over the offered mission's row.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/audio.h"
#include "foundation/roster/characters.h"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

namespace shamble {

class CharacterInformation;
class CharacterLifetimeFlowDataObject;
class CharacterMissionDataObject;
class CollectionDataObject;
class SkipUpgradeOffer;
class ZombieCollectionScreen;

class ZombieScreenDataEvents : public engine::Component {
 public:
  // --- authored ---
  std::vector<engine::Ref<engine::GameObject>> levelStars;  // each star's parent is its frame
  std::vector<engine::Ref<engine::GameObject>> confettiParticles;
  engine::Ref<engine::GameObject> partyPointContainer;
  engine::Ref<engine::TextLabel> partyPointsText;
  engine::Ref<engine::RectTransform> partyPointsTransform, partyPointsX;
  engine::Ref<engine::TextLabel> rewardPartyPointsText;
  engine::Ref<engine::GameObject> selectButton;
  engine::Ref<engine::TextLabel> lockedDescriptionText, unlockedDescriptionText;
  engine::Ref<engine::GameObject> unlockContainer, unlockProgressBar;
  engine::Ref<engine::TextLabel> unlockText;
  engine::Ref<engine::GameObject> costContainer, unlockMissionContainer, starterPackContainer,
      upgradeContainer;
  engine::Ref<engine::TextLabel> flavorText;
  engine::Ref<engine::GameObject> fullyUpgraded, notFullyUpgraded, nextPPContainer;
  engine::AudioClipPtr missionCompleteClip;
  std::vector<engine::Ref<engine::GameObject>> missionControls;
  std::vector<engine::Ref<engine::TextLabel>> missionTexts;
  engine::Ref<engine::GameObject> treasureHuntButton, treasureHuntPanel, woodenPanel;
  // The watch-to-skip offer (its roll period, the skip button's template); none: no offer.
  engine::Ref<SkipUpgradeOffer> skipUpgradeOffer;
  // The starter-pack offer's pack number (StarterPackStoreEvents.packNumber); -1 for none.
  int packNumber = -1;

  // --- the panel ---
  void SetSelectedInformation(CharacterInformation* info, bool showAnimations);
  void RefreshUpgradeInfo(int level, int missionIndex);
  void SetTreasureHuntBoard();
  void RefreshCostStrings();
  bool CheckForDisplayProgress(CharacterInformation* info);
  // A price label in the afford or cannot-afford look.
  static void SetPrice(engine::TextLabel* label, int price);
  // The unlock sentence of a not-owned character.
  static std::string UnlockSentence(const std::string& humanName, int remaining, float progress);

  // --- presentations ---
  engine::Sequence AnimateProgressbar(engine::Ref<engine::RectTransform> fill, float startWidth,
                                      float targetWidth, double startTime);
  engine::Sequence AnimateDone(std::vector<engine::Ref<engine::GameObject>> marks);
  void CheckForUnlockOrUpgrade();
  void DisplayAnimation();
  void SlamStars();
  void ScaleDownLockedControls();
  void SetPartyPoints(bool animate);
  void PlayConfetti();
  void DisablePresentationFlag();

  // --- reading ---
  CharacterInformation* SelectedCard() const { return char_info.get(); }
  bool IsUnlocking() const { return isUnlocking; }
  bool IsConfettiActive() const { return isConfettiActive; }
  engine::TextLabel* CostText() const { return costText.get(); }
  engine::TextLabel* NameText() const { return nameText.get(); }
  // The row's finish-now price label ("ProgressBar/SkipButton/SkipCost").
  engine::TextLabel* RowPrice(int row) const;

  void Awake() override;
  // Showing: the watch-to-skip offer rolls. Hiding: the selected character's upgrade event is let go.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  ZombieCollectionScreen* Screen() const;
  void FillMissionRow(int i, CharacterMissionDataObject& m, bool withPrices, bool& priced);
  void FillOwned();
  void FillNotOwned();
  void PlaceSign();
  void StartDoneMarks();
  void StartUnlockPresentation();
  void ListenToUpgradeEvent(CharacterInformation* info);
  void StopListeningToUpgradeEvent();
  void HideSkipButton();
  engine::Sequence CharacterAnimations();
  engine::Sequence AnimateMissions();
  engine::Sequence ShowNewMissions();
  engine::Sequence Confetti();
  engine::Sequence ShakeAndFinish(std::vector<engine::Ref<engine::GameObject>> marks);

  engine::Ref<engine::GameObject> _infoBox;
  engine::Ref<engine::TextLabel> selectText, costText, nameText;
  engine::Ref<CharacterInformation> char_info;
  CharacterLifetimeFlowDataObject* selectedCharacterInfo = nullptr;
  CollectionDataObject* collectionData = nullptr;
  bool isUnlocking = false;
  bool isConfettiActive = false;
  std::string upgradeEvent_;
  std::vector<engine::Ref<engine::GameObject>> queuedMarks_;
};

}  // namespace shamble

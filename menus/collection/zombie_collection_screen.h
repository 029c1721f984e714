// The screen between runs: the roster as horizontal pages, one per collection, each a row of
// character cards. Selecting a card shows its large model and its details, and an owned character not
// out mining becomes the current zombie ("CurrentZombie") of the next run; the play button starts it.
// Buying and upgrading (zombie_collection_purchases.cpp) and the reveals of characters changed during
// a run, the popup chain and the tutorial hooks (zombie_collection_reveals.cpp) live here too.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/audio.h"
#include "foundation/roster/characters.h"
#include "screens/run/game_over_information_updater.h"
#include "screens/widgets/ui_clickable_response_handler.h"

namespace engine {
class RectTransform;
}

namespace shamble {

class CharacterInformation;
class CharactersDataObject;
class CollectionDataObject;
class CollectionListDataObject;
class ZombieScreenDataEvents;

class ZombieCollectionScreen : public engine::Component, public CollectionPaging {
 public:
  static inline engine::Ref<ZombieCollectionScreen> instance;

  // --- authored ---
  CharactersDataObject* characterObject = nullptr;
  engine::Ref<engine::RectTransform> contentHolder;
  engine::Ref<engine::GameObject> handler;
  engine::Ref<engine::RectTransform> scrollView;
  // The template of a page ("Towel", "Collection", "CollectionGroup/CollectionName", ".../CollectionPP").
  std::string pageTemplate = "CollectionPage";
  std::string cardTemplate = "ZombieProfile";
  engine::Ref<engine::GameObject> leftArrow, rightArrow;
  engine::Ref<engine::GameObject> zotw_Container, zotw_Container_Locked;
  engine::Ref<engine::GameObject> unlockedModelContainer, lockedModelContainer;
  engine::Ref<engine::GameObject> selectButtonEvent;
  engine::Ref<engine::GameObject> zombieHeadIcon;
  engine::AudioClipPtr stingerClip, swipeStingerClip;
  engine::Ref<engine::Image> coinIcon;
  std::string upgradeTutorial = "UpgradeTutorial";

  // --- pages and selection ---
  void Initialize();
  void OnCharacterSelected(CharacterInformation* card);
  void OnPreviousCollectionSelected() override;
  void OnNextCollectionSelected() override;
  void OnSelectZombie();
  void OnTreasureHuntDialogOpened();
  void CollectTreasureHunt();
  void SetSelectedZombieData();
  void RefreshCollection();
  bool showZombieOfTheWeek = false;

  // --- buying and upgrading ---
  void OnPurchaseZombie();
  void OnUpgradeZombie(int missionIndex);
  void SkipUpgrade(int missionIndex);
  engine::Sequence PurchaseZombieThroughStore(Characters character);
  // The store's purchase after its 0.2 s: revealed when the screen shows, else recorded.
  void StorePurchaseArrived(Characters character);
  void RefreshSelectedInfo();
  void MoveCharacterToUnlockedList();

  // --- reveals, the popup chain, the tutorial hooks ---
  bool HasPresentation() const { return isInPresentation || !displayCharacters.empty(); }
  bool IsInPresentationMode(Characters c) const;
  void SetPresentationFlag(bool enable);
  void CheckCompleteRefresh();
  void onNextButtonClicked();
  void ShowDailyLogin();
  void ShowStarterPack();
  void ShowZOTD();
  void GainCoinsForStoreTutorial();
  void GainCoinsForUpgradeTutorial();
  // The reward a tutorial popup pointing at this screen shows.
  PopupReward GetPopupReward();
  int LastUpgradeCost();

  // --- reading (tests, the detail panel) ---
  bool IsInPresentation() const { return isInPresentation; }
  Characters SavedZombie() const { return savedZombie; }
  CharacterInformation* SelectedCard() const { return selectedCharacterInfo.get(); }
  engine::GameObject* CurrentPage() const { return currentCollectionHolder.get(); }
  // The pages in order (the content holder's children that are not being destroyed).
  std::vector<engine::GameObject*> Pages() const;
  // The cards of a page in order.
  static std::vector<CharacterInformation*> Cards(engine::GameObject* page);
  CharacterInformation* CardOf(Characters c) const;
  CharacterInformation* ModelOf(Characters c) const;
  const std::vector<Characters>& DisplayCharacters() const { return displayCharacters; }
  int DisplayCount() const { return displayCount; }
  int MissionIndexForUpgrade() const { return missionIndexForUpgrade; }
  ZombieScreenDataEvents* DataEvents() const { return dataEventScript.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildPages();
  engine::Sequence ScrollToCurrent(int index, bool waitLonger);
  engine::Sequence ScrollToZombieOfTheWeek();
  void SelectSavedZombie();
  void DeactivateAllModels();
  void RefreshCards(bool resetAnimations);
  void SetAllAnimationStates();
  void ChangePage(int direction);
  void SetCurrentZombie(Characters c);
  bool CanBeCurrent(CharacterInformation* card) const;
  void OnMinerDialogClosed();
  void RefreshMiningCharacters();
  void SetHeadIcon(Characters c);
  void CountTutorialMissions();
  // buying and upgrading
  void ConfirmPurchase(CharacterInformation* card);
  void Upgrade();
  engine::Sequence StorePurchasePresentation();
  void TrackPair(const char* first, const char* second, Characters c);
  // reveals and fake coins
  void StartReveal();
  engine::Sequence NextReveal(bool waitLonger);
  engine::Sequence RevealEnded();
  void StopRevealListeners();
  void FakeCoins(bool upgrade);
  void OnFakeCoinsArrived();

  bool _initialized = false;
  CollectionListDataObject* collectionList = nullptr;
  std::map<Characters, engine::Ref<CharacterInformation>> selectionModelDict;
  engine::Ref<CharacterInformation> selectedCharacterInfo;
  CollectionDataObject* selectedCollectionInfo = nullptr;
  engine::Ref<engine::GameObject> currentCollectionHolder;
  Characters savedZombie = Characters::Civilian;
  float startingX = 0;
  std::vector<Characters> displayCharacters;
  int displayCount = 0, displayIndex = 0;
  bool isInPresentation = false;
  int missionIndexForUpgrade = -1;
  engine::Ref<ZombieScreenDataEvents> dataEventScript;
  int lastZotDCheckTime = 0;
  double nextZombieHeadIconAnimateTime = 0;
  bool monitorTreasureHuntFlag = false;
  int completedMissions = 0, uiCompletedMissions = 0, totalMissionCount = 0;
  bool listeningStarterPack_ = false, listeningUpdateCurrency_ = false, listeningMinerClose_ = false;
  bool revealListeners_ = false, listeningFakeCoins_ = false;
  bool fakeCoinsForUpgrade_ = false;
  int fakeCoinsAmount_ = 0;
  Characters storeCharacter_ = Characters::Civilian;
};

}  // namespace shamble

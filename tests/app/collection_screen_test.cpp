// The collection screen on the real scenes: its pages and cards, selection and paging, the miner's
// replacement of the current zombie, a coin purchase and a paid mission run on the virtual clock to
// "CharacterUpgradeEnded", the reveal of characters changed during a run, and the mended faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/presentation/audio.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "line/ports.h"
#include "menus/collection/character_information.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "menus/ports.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/default_ports.h"
#include "progression/stats/stats_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "services/ports.h"
#include "tests/app/game_boot.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/line_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;

// Unlocks count during a run only once the tutorial is over.
struct DoneTutorialScreens : DefaultProgressionScreensPort {
  bool IsTutorialCompleted() override { return true; }
};

struct Miner : DefaultCollectionMinerPort {
  Characters hunter = Characters::Civilian;
  bool running = false;
  bool IsIdle() override { return !running; }
  bool IsMining() override { return running; }
  bool IsCharacterMining(Characters c) override { return running && c == hunter; }
};

class CollectionScreen : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  void TearDown() override {
    for (const char* e : {"CharacterUpgradeEnded", "CheckForDailyLogin", "UnlockCharacterPosition",
                          "PlayConfetti", "CharacterUnlockPresentationEnded"})
      EventManager::StopListening(e, EventListener::Named(this, e, [] {}));
    foundation_.reset();
    line_.reset();
    test_support::ShutTheGame();
  }
  // The game as the app starts it; `beforeScene` runs after the reset, before the first scene loads.
  template <class F = void (*)()>
  void Boot(F beforeScene = [] {}) {
    engine::test_support::OfflineHttp::Install();
    engine::Engine::Reset();
    beforeScene();
    WireGame();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    const FoundationPorts installed = foundationPorts();  // a copy: the doubles replace it
    foundation_ = std::make_unique<test_support::ScopedFoundationDoubles>(installed);
    foundation_->screens.fn.IsTutorialCompleted = [] { return true; };
    foundation_->services.fn.TrackEvent = [this](const std::string& e, const std::string&,
                                                 const std::string& v) { events.push_back(e + " " + v); };
    const LinePorts lines = linePorts();
    line_ = std::make_unique<test_support::ScopedLineDoubles>(lines);
    line_->tutorial.fn.TutorialEvent = [this](const char* e) {
      tutorial.push_back(e);
      return false;
    };
    for (const char* e : {"CharacterUpgradeEnded", "CheckForDailyLogin", "UnlockCharacterPosition",
                          "PlayConfetti", "CharacterUnlockPresentationEnded"})
      EventManager::StartListening(e, EventListener::Named(this, e, [this, e] { raised.push_back(e); }));
    engine::Engine::RunSeconds(4.0);
    ASSERT_TRUE(S::IsOnMainScreen());
    screen = ZombieCollectionScreen::instance.get();
    ASSERT_NE(screen, nullptr);
  }
  static SaveManager& Save() { return *SaveManager::Instance(); }
  static int Coins() { return Currency::Read(Save(), Currency::kCoins); }
  static CharacterLifetimeFlowDataObject* Flow(Characters c) { return StatsManager::Current()->ExtraInfo(c); }
  // Writes the character's saved list and reads it into its record.
  static void SetCharacter(Characters c, ZombieStatus status, int level, std::vector<int> missions = {}) {
    Save().SetListFieldSaveData(CharacterName(c), 0, static_cast<std::int32_t>(status));
    Save().SetListFieldSaveData(CharacterName(c), 1, static_cast<std::int32_t>(level));
    for (int i = 0; i < static_cast<int>(missions.size()); ++i)
      Save().SetListFieldSaveData(CharacterName(c), 2 + i, static_cast<std::int32_t>(missions[i]));
    Flow(c)->GetStatus();
  }
  void Open() {
    raised.clear();
    GameManager::Instance()->onButtonPressed("Collection");
    engine::Engine::RunFrames(3);
    ASSERT_TRUE(S::IsOnZombipedia());
  }
  static engine::GameObject* At(const std::string& path) {
    return engine::UiLookup::Find(S::zombieCollection.get(), path);
  }
  static void Tap(const std::string& path) {
    engine::GameObject* obj = At(path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_TRUE(obj->activeInHierarchy()) << path;
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    engine::Input::MouseDown(at);
    engine::Engine::RunFrames(1);
    engine::Input::MouseUp(at);
    engine::Engine::RunSeconds(0.3);  // a ButtonEvent fires 0.15 s into its click
  }
  // Opens the miner's dialog from the panel and closes it again.
  void CloseMinerDialog() {
    ASSERT_EQ(PopupManager::Instance()->ActivePopup(), nullptr);
    screen->OnTreasureHuntDialogOpened();
    engine::Engine::RunSeconds(0.5);
    // (the miner's dialog comes with the miner: its closing is told as a closing dialog does)
    EventManager::TriggerEvent("CloseDialog");
    engine::Engine::RunSeconds(0.5);
    ASSERT_EQ(PopupManager::Instance()->ActivePopup(), nullptr);
  }
  static std::string CardPath(const char* page, Characters c) {
    return std::string("Viewport/Content/") + page + "/Collection/" + CharacterName(c);
  }
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  int Count(const std::string& e) const {
    int n = 0;
    for (const std::string& r : raised) n += r == e;
    return n;
  }

  engine::test_support::TempDataDir dir{"shamble-collection"};
  std::unique_ptr<test_support::ScopedFoundationDoubles> foundation_;
  std::unique_ptr<test_support::ScopedLineDoubles> line_;
  ZombieCollectionScreen* screen = nullptr;
  std::vector<std::string> events, tutorial, raised;
};

TEST_F(CollectionScreen, PagesFollowTheCollectionListAndCardsTheirMembersWithTheirModelsInTheUi) {
  Open();
  CollectionListDataObject* list = ProgressionRecords::Get().Collections();
  std::vector<engine::GameObject*> pages = screen->Pages();
  ASSERT_EQ(pages.size(), list->List.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p]->name(), list->List[p]->name);
    std::vector<CharacterInformation*> cards = ZombieCollectionScreen::Cards(pages[p]);
    std::vector<Characters> expected;
    for (auto* m : list->List[p]->charactersInCollection)
      if (m && CharactersDataObject::Load()->Vars(m->_id)->enabled) expected.push_back(m->_id);
    ASSERT_EQ(cards.size(), expected.size()) << pages[p]->name();
    for (std::size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(cards[i]->CharacterID(), expected[i]);
      EXPECT_EQ(cards[i]->IndexInCollection(), static_cast<int>(i) + 1);
      CharacterInformation* model = screen->ModelOf(expected[i]);
      ASSERT_NE(model, nullptr);
      ASSERT_NE(model->Model(), nullptr);
      EXPECT_EQ(model->Model()->layer(), engine::LayerMask::NameToLayer("ZombieUI"));
      EXPECT_TRUE(model->Model()->GetComponent<Humanoid>()->IsInUI());
    }
  }
  auto* row = pages[0]->FindChild("Collection")->GetComponent<engine::HorizontalLayoutGroup>();
  EXPECT_EQ(row->padding.left, 108.0f);
  EXPECT_EQ(screen->CardOf(Characters::Civilian)->CharacterLevel(), 0);
  EXPECT_EQ(screen->CardOf(Characters::Grandma)->CharacterLevel(), -1);
  EXPECT_EQ(screen->SelectedCard()->CharacterID(), Characters::Civilian);
}

TEST_F(CollectionScreen, SelectingAnOwnedCardMakesItCurrentAndALockedOneOnlyTheFocus) {
  SetCharacter(Characters::Grandpa, ZombieStatus::AVAILABLE, 1);
  Open();
  Tap(CardPath("BeachCollection", Characters::Grandma));
  EXPECT_EQ(screen->SavedZombie(), Characters::Grandma);
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), 0);
  EXPECT_EQ(screen->DataEvents()->NameText()->text(), "Grandma");
  EXPECT_EQ(screen->DataEvents()->CostText()->text(), "1,500");
  Tap(CardPath("BeachCollection", Characters::Grandpa));
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::Grandpa));
  // Play starts the run with the current zombie.
  Tap(CardPath("BeachCollection", Characters::Grandma));
  screen->OnSelectZombie();
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::Grandpa));
  EXPECT_EQ(S::ActiveScreen()->name(), "Intro");
}

TEST_F(CollectionScreen, ACurrentZombieOutOfRangeLeavesTheSelection) {
  Save().SetSaveData("CurrentZombie", 999);
  Open();
  engine::Engine::RunFrames(3);
  EXPECT_EQ(screen->SelectedCard(), nullptr);
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), 999);
}

TEST_F(CollectionScreen, OddSavedStatusesAndLevelsShowWithoutHarm) {
  const struct { int status, level; } cases[] = {{7, 1}, {-3, 2}, {2, 99}, {2, -5}, {2, 0}};
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.level));
    Save().SetListFieldSaveData("Grandpa", 0, c.status);
    Save().SetListFieldSaveData("Grandpa", 1, c.level);
    Flow(Characters::Grandpa)->GetStatus();
    Tap(CardPath("BeachCollection", Characters::Grandma));
    Tap(CardPath("BeachCollection", Characters::Grandpa));
    EXPECT_EQ(screen->SavedZombie(), Characters::Grandpa);
    EventManager::TriggerEvent("GrandpaDisplayCharacterAnimation");
    screen->OnUpgradeZombie(7);
    engine::Engine::RunSeconds(4.0);
    EXPECT_FALSE(screen->SelectedCard()->IsDisplaying());
  }
}

TEST_F(CollectionScreen, PagingTweensTheContentPageByPageAndStopsAtBothEnds) {
  Open();
  const int pages = static_cast<int>(screen->Pages().size());
  ASSERT_GE(pages, 2);
  screen->OnPreviousCollectionSelected();
  EXPECT_EQ(screen->CurrentPage(), screen->Pages()[0]);
  EXPECT_FALSE(At("LeftArrow")->activeSelf());
  screen->OnNextCollectionSelected();
  std::vector<engine::TweenInfo> tweens;
  engine::Tween::Running(At("Viewport/Content"), tweens);
  ASSERT_FALSE(tweens.empty());
  EXPECT_EQ(tweens.back().to.x, -1080.0f);
  EXPECT_EQ(tweens.back().duration, 1.0f);
  EXPECT_TRUE(tweens.back().realTime);
  // Nobody owned on the second page: its first card.
  EXPECT_EQ(screen->SavedZombie(), ZombieCollectionScreen::Cards(screen->Pages()[1])[0]->CharacterID());
  EXPECT_TRUE(At("LeftArrow")->activeSelf());
  engine::Engine::RunSeconds(1.1);
  EXPECT_FLOAT_EQ(At("Viewport/Content")->GetComponent<engine::RectTransform>()->anchoredPosition.x(),
                  -1080.0f);
  for (int i = 0; i < pages + 2; ++i) screen->OnNextCollectionSelected();
  EXPECT_EQ(screen->CurrentPage(), screen->Pages()[pages - 1]);
  EXPECT_FALSE(At("RightArrow")->activeSelf());
}

TEST_F(CollectionScreen, TheCurrentZombieSentMiningGivesWayToTheNextOwnedOneInRosterOrderElseTheOneBefore) {
  Miner miner;
  ScopedMenusPorts ports({.miner = &miner});
  SetCharacter(Characters::Grandpa, ZombieStatus::AVAILABLE, 1);
  SetCharacter(Characters::SunbatherFemale, ZombieStatus::AVAILABLE, 1);
  Save().SetSaveData("CurrentZombie", static_cast<int>(Characters::Grandpa));
  Open();
  engine::Engine::RunFrames(2);
  miner.hunter = Characters::Grandpa;
  miner.running = true;
  CloseMinerDialog();
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::SunbatherFemale));
  // Selecting the hunter while the miner runs does not make it current.
  Tap(CardPath("BeachCollection", Characters::Grandpa));
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::SunbatherFemale));
  // Nobody owned after it: the nearest one before.
  miner.hunter = Characters::SunbatherFemale;
  Tap(CardPath("BeachCollection", Characters::SunbatherFemale));
  CloseMinerDialog();
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::Grandpa));
  miner.running = false;  // the hunt is over: selecting it again makes it current
  Tap(CardPath("BeachCollection", Characters::Grandma));
  Tap(CardPath("BeachCollection", Characters::SunbatherFemale));
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::SunbatherFemale));
}

TEST_F(CollectionScreen, ACoinPurchaseRunsToCharacterUpgradeEndedWithBothEventsAndTheCoinsDebited) {
  Save().SetSaveData("Coins", 5000);
  Open();
  Tap(CardPath("BeachCollection", Characters::Grandma));
  Tap("DataPanel/WoodenBoard/CostContainer");
  EXPECT_EQ(Coins(), 3500);
  EXPECT_EQ(events, (std::vector<std::string>{"ZombieBought Grandma", "ZombieUnlocked Grandma"}));
  EXPECT_TRUE(screen->IsInPresentation());
  EXPECT_FALSE(At("SelectButton")->activeSelf());
  const double start = engine::Time::realtimeSinceStartup();
  ASSERT_TRUE(RunUntil([&] { return Count("CharacterUpgradeEnded") > 0; }, 10.0));
  const double took = engine::Time::realtimeSinceStartup() - start;
  EXPECT_GT(took, 2.5);  // stinger, particles, the model's move, then the panel's pop-ins
  EXPECT_EQ(Count("UnlockCharacterPosition"), 1);
  EXPECT_EQ(Count("PlayConfetti"), 1);
  EXPECT_EQ(Save().GetListFieldSaveData("Grandma", 0, 0), 2);
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::Grandma));
  EXPECT_EQ(screen->ModelOf(Characters::Grandma)->gameObject()->parent()->name(), "UnlockedModels");
  EXPECT_EQ(screen->CardOf(Characters::Grandma)->CharacterLevel(), 0);
  EXPECT_EQ(screen->MissionIndexForUpgrade(), -1);
  EXPECT_TRUE(RunUntil([&] { return !screen->IsInPresentation(); }, 2.0));
  // Short of coins: the till's box, nothing bought.
  Save().SetSaveData("Coins", 100);
  Tap(CardPath("BeachCollection", Characters::Grandpa));
  Tap("DataPanel/WoodenBoard/CostContainer");
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Save().GetListFieldSaveData("Grandpa", 0, 0), 1);
}

TEST_F(CollectionScreen, ACharacterBoughtInTheStoreIsRecordedAwayFromTheScreenAndRevealedOnIt) {
  StoreCollectionPort& store = *servicesPorts().collection;
  ASSERT_TRUE(store.CollectionScreenExists());
  // The store's client runs the reveal as its own sequence.
  engine::Component* client = engine::GameObject::Create("StoreClient")->AddComponent<engine::AudioSource>();
  // On the main screen: recorded at once, its model moved to the owned side.
  client->StartSequence(store.PurchaseZombieThroughStore(Characters::Grandpa));
  engine::Engine::RunSeconds(1.5);
  EXPECT_EQ(Save().GetListFieldSaveData("Grandpa", 0, 0), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"ZombieBought Grandpa", "ZombieUnlocked Grandpa"}));
  EXPECT_EQ(screen->ModelOf(Characters::Grandpa)->gameObject()->parent()->name(), "UnlockedModels");
  // On the collection screen: selected and revealed.
  Open();
  events.clear();
  client->StartSequence(store.PurchaseZombieThroughStore(Characters::Grandma));
  ASSERT_TRUE(RunUntil([&] { return Count("CharacterUpgradeEnded") > 0; }, 10.0));
  EXPECT_EQ(events, (std::vector<std::string>{"ZombieBought Grandma", "ZombieUnlocked Grandma"}));
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::Grandma));
}

TEST_F(CollectionScreen, APaidLevelThreeMissionSlamsTheThirdStarAndEndsWithCharacterUpgradeEnded) {
  Save().SetSaveData("Coins", 2000);
  // LEVEL_3 with its first two missions done (slots 7 and 8 of the list).
  SetCharacter(Characters::Civilian, ZombieStatus::AVAILABLE, 3, {0, 0, 0, 0, 0, -1, -1, 0});
  Open();
  engine::Engine::RunSeconds(3.0);  // the first two done marks are shown once
  ZombieScreenDataEvents* panel = screen->DataEvents();
  EXPECT_TRUE(panel->levelStars[1]->activeSelf());
  EXPECT_FALSE(panel->levelStars[2]->activeSelf());
  EXPECT_EQ(panel->RowPrice(2)->text(), "500");
  raised.clear();
  Tap("DataPanel/WoodenBoard/UpgradeContainer/Mission2/ProgressBar/SkipButton");
  EXPECT_EQ(Coins(), 1500);
  // (the level's own "ZombieUpgraded" comes from the character's record first)
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"ZombieUpgradeBought Civilian", "ZombieUpgraded Civilian"}));
  ASSERT_TRUE(RunUntil([&] { return panel->levelStars[2]->activeSelf(); }, 5.0));
  std::vector<engine::TweenInfo> slam;
  engine::Tween::Running(panel->levelStars[2].get(), slam);
  ASSERT_FALSE(slam.empty());
  EXPECT_EQ(slam[0].to.x, 2.0f);
  ASSERT_TRUE(RunUntil([&] { return Count("CharacterUpgradeEnded") > 0; }, 5.0));
  EXPECT_EQ(Save().GetListFieldSaveData("Civilian", 1, 0), 4);
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(panel->fullyUpgraded->activeSelf());
}

TEST_F(CollectionScreen, AFreeUpgradeNeedsTheUpgradeTutorialsOwnStepAndAZeroCostNoCoinsAndNoAnalytics) {
  Save().SetSaveData("Coins", 1000);
  foundation_->screens.fn.OnTutorial = [](const std::string& t) { return t == "UpgradeTutorial"; };
  SetCharacter(Characters::Grandpa, ZombieStatus::AVAILABLE, 1);
  Open();
  Tap(CardPath("BeachCollection", Characters::Grandpa));
  engine::Engine::RunSeconds(1.0);
  // The tutorial runs, but this is not the Civilian's last mission: it is paid.
  const int cost = Flow(Characters::Grandpa)->GetUpgradeCost(0, -1);
  ASSERT_GT(cost, 0);
  screen->OnUpgradeZombie(0);
  EXPECT_EQ(Coins(), 1000 - cost);
  EXPECT_EQ(events.size(), 2u);
  // The mission's done mark ends the presentation ("CharacterMissionUpdated"); nothing listens to
  // "ZombiePresentationEnded", which nothing raises.
  EXPECT_TRUE(screen->IsInPresentation());
  engine::Engine::RunSeconds(2.0);
  EXPECT_FALSE(screen->IsInPresentation());
  screen->SetPresentationFlag(true);
  EventManager::TriggerEvent("ZombiePresentationEnded");
  EXPECT_TRUE(screen->IsInPresentation());
}

TEST_F(CollectionScreen, DuringTheUpgradeTutorialTheCiviliansLastMissionIsFreeEvenWithoutCoins) {
  Save().SetSaveData("Coins", 0);
  foundation_->screens.fn.IsTutorialCompleted = [] { return false; };
  foundation_->screens.fn.OnTutorial = [](const std::string& t) { return t == "UpgradeTutorial"; };
  SetCharacter(Characters::Civilian, ZombieStatus::AVAILABLE, 1, {-1, 0});
  Open();
  engine::Engine::RunSeconds(3.0);
  EXPECT_NE(std::find(tutorial.begin(), tutorial.end(), std::string("Zombie Collection")), tutorial.end());
  EXPECT_NE(std::find(tutorial.begin(), tutorial.end(), std::string("Bob Almost Upgraded")), tutorial.end());
  events.clear();
  screen->OnUpgradeZombie(1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Save().GetListFieldSaveData("Civilian", 1, 0), 2);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back(), "ZombieUpgraded Civilian");
}

TEST_F(CollectionScreen, TheHeadIconSwingsBetweenMinusAndPlusTwentyDegreesEveryHalfSecond) {
  Open();
  engine::GameObject* icon = At("ZombieHeadIcon");
  std::vector<float> angles;
  std::vector<double> at;
  for (int frame = 0; frame < 180; ++frame) {
    const float z = std::round(icon->transform().localEulerAngles().z);
    if (angles.empty() || angles.back() != z) {
      angles.push_back(z);
      at.push_back(engine::Time::realtimeSinceStartup());
    }
    engine::Engine::RunFrames(1);
  }
  ASSERT_GE(angles.size(), 5u);
  for (std::size_t i = 1; i < angles.size(); ++i) {
    EXPECT_EQ(angles[i], angles[i - 1] == 20.0f ? 340.0f : 20.0f);
    EXPECT_NEAR(at[i] - at[i - 1], 0.5, 1.5 / 60.0);
  }
}

TEST_F(CollectionScreen, ItsEachFrameDutiesAllocateNothing) {
  Save().SetSaveData("SessionCount", 3);  // the cycle check runs too
  Open();
  engine::Engine::RunSeconds(2.0);
  long allocations = 0;
  for (int frame = 0; frame < 240; ++frame) {
    engine::Engine::RunFrames(1);
    engine::test_support::CountAllocations count;
    screen->Update();
    screen->DataEvents()->Update();
    screen->SelectedCard()->Update();
    allocations += count.count();
  }
  EXPECT_EQ(allocations, 0);
}

TEST_F(CollectionScreen, TwoCharactersChangedInARunAreRevealedInCardOrderThenTheChainStarts) {
  DoneTutorialScreens gate;
  ScopedProgressionPorts unlocks({.screens = &gate});
  StatsManager* stats = StatsManager::Current();
  for (int i = 0; i < 20; ++i) stats->AteHuman(Characters::Grandpa);
  for (int i = 0; i < 15; ++i) stats->AteHuman(Characters::Grandma);
  ASSERT_EQ(stats->GetStatusChangedCharacterCount(), 2);
  std::vector<Characters> revealed;
  EventManager::StartListening("CharacterUnlockPresentationEnded", EventListener::Named(&revealed, "r", [&] {
                                 revealed.push_back(screen->SavedZombie());
                               }));
  Open();
  EXPECT_EQ(screen->DisplayCharacters(), (std::vector<Characters>{Characters::Grandma, Characters::Grandpa}));
  ASSERT_TRUE(RunUntil([&] { return Count("CheckForDailyLogin") > 0; }, 20.0));
  EventManager::StopListening("CharacterUnlockPresentationEnded",
                              EventListener::Named(&revealed, "r", [] {}));
  EXPECT_EQ(revealed, (std::vector<Characters>{Characters::Grandma, Characters::Grandpa}));
  EXPECT_EQ(Count("CharacterUpgradeEnded"), 2);
  EXPECT_TRUE(screen->DisplayCharacters().empty());
  EXPECT_FALSE(screen->IsInPresentation());
  EXPECT_EQ(screen->CardOf(Characters::Grandpa)->CharacterLevel(), 0);
}

TEST_F(CollectionScreen, HidingMidRevealTakesBothRevealListenersAlong) {
  DoneTutorialScreens gate;
  ScopedProgressionPorts unlocks({.screens = &gate});
  for (int i = 0; i < 15; ++i) StatsManager::Current()->AteHuman(Characters::Grandma);
  Open();
  engine::Engine::RunFrames(2);
  S::GoToMainScreen();
  raised.clear();
  EventManager::TriggerEvent("CharacterUnlockPresentationEnded");
  EventManager::TriggerEvent("CharacterMissionUpdated");
  engine::Engine::RunSeconds(2.0);
  EXPECT_EQ(Count("CheckForDailyLogin"), 0);
}

TEST_F(CollectionScreen, ADisplayAnimationAskedTwiceInOneFrameMakesOneParticleObjectAndOneConfetti) {
  SetCharacter(Characters::Grandpa, ZombieStatus::AVAILABLE, 3);
  Open();
  Tap(CardPath("BeachCollection", Characters::Grandpa));
  raised.clear();
  EventManager::TriggerEvent("GrandpaDisplayCharacterAnimation");
  EventManager::TriggerEvent("GrandpaDisplayCharacterAnimation");
  CharacterInformation* model = screen->ModelOf(Characters::Grandpa);
  ASSERT_NE(model->ParticleObject(), nullptr);
  EXPECT_EQ(model->ParticleObject()->parent()->childCount(), 1);
  engine::Engine::RunSeconds(3.0);
  EXPECT_EQ(Count("PlayConfetti"), 1);
  EXPECT_EQ(model->ParticleObject(), nullptr);
  EXPECT_FALSE(model->IsDisplaying());
}

struct Offers : DefaultCollectionExtrasPort {
  std::vector<StarterPackOffer> GetAvailableOffers() override {
    return {{"com.shamble.starter2a", "STARTER_PACK", true, {Characters::Pirate}},
            {"com.shamble.starterXa", "STARTER_PACK", true, {Characters::Pirate}}};
  }
};

// An authored roster of its own: an unknown member gets no card, an empty collection no page, and a
// starter-pack character's offer gives its pack number (an offer without the digit gives none, logged).
class CraftedCollections : public CollectionScreen {
 protected:
  void SetUp() override {
    Boot([] {
      using Json = ProgressionRecords::Json;
      const Json collections = Json::parse(R"({"name": "Crafted", "List": [
        {"name": "FirstCollection", "nameID": "BEACH_COLLECTION", "charactersInCollection":
          ["Civilian_Lifetime", "Nobody_Lifetime", "Grandma_Lifetime"],
         "costPercentLevel2": [10, 33], "costPercentLevel3": [10, 20, 33], "costPercentLevel4": [20, 30, 50]},
        {"name": "EmptyCollection", "nameID": "LAW_COLLECTION", "charactersInCollection": ["Nobody_Lifetime"]},
        {"name": "PackCollection", "nameID": "ODDBALL_COLLECTION", "charactersInCollection": ["Pirate_Lifetime"],
         "starterPackCollection": true}]})");
      ProgressionRecords::Install(*engine::Resources::Json("character_missions"),
                                  *engine::Resources::Json("character_lifetimes"), collections);
    });
  }
};

TEST_F(CraftedCollections, OnlyKnownShownMembersGetCardsAndAStarterPackOfferGivesItsPackNumber) {
  Offers offers;
  ScopedMenusPorts ports({.extras = &offers});
  Open();
  std::vector<engine::GameObject*> pages = screen->Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->name(), "FirstCollection");
  EXPECT_EQ(pages[1]->name(), "PackCollection");
  std::vector<CharacterInformation*> cards = ZombieCollectionScreen::Cards(pages[0]);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1]->CharacterID(), Characters::Grandma);
  EXPECT_EQ(cards[1]->IndexInCollection(), 2);
  engine::LogCapture log;
  screen->OnNextCollectionSelected();
  EXPECT_EQ(screen->SavedZombie(), Characters::Pirate);
  ZombieScreenDataEvents* panel = screen->DataEvents();
  EXPECT_TRUE(panel->starterPackContainer->activeSelf());
  EXPECT_EQ(panel->packNumber, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "com.shamble.starterXa"));
}

// A changed character without a card is skipped (and logged); the pass ends after the last card.
TEST(CollectionReveal, AChangedCharacterWithoutACardIsSkippedAndThePassEnds) {
  engine::test_support::TempDataDir dir{"shamble-collection-skip"};
  test_support::BootTheGame();
  DoneTutorialScreens gate;
  ScopedProgressionPorts unlocks({.screens = &gate});
  const FoundationPorts installed = foundationPorts();
  test_support::ScopedFoundationDoubles foundation{installed};
  foundation.screens.fn.IsTutorialCompleted = [] { return true; };
  engine::Engine::RunSeconds(4.0);
  ZombieCollectionScreen* screen = ZombieCollectionScreen::instance.get();
  ASSERT_NE(screen, nullptr);
  // Grandpa's card goes (as if he were not shown); he still changes during the run.
  engine::Object::Destroy(screen->CardOf(Characters::Grandpa)->gameObject());
  engine::Object::Destroy(screen->ModelOf(Characters::Grandpa)->gameObject());
  engine::Engine::RunFrames(1);
  StatsManager* stats = StatsManager::Current();
  for (int i = 0; i < 20; ++i) stats->AteHuman(Characters::Grandpa);
  for (int i = 0; i < 15; ++i) stats->AteHuman(Characters::Grandma);
  int chain = 0;
  EventManager::StartListening("CheckForDailyLogin", EventListener::Named(&chain, "c", [&] { ++chain; }));
  engine::LogCapture log;
  GameManager::Instance()->onButtonPressed("Collection");
  engine::Engine::RunFrames(2);
  EXPECT_EQ(screen->DisplayCharacters(), std::vector<Characters>{Characters::Grandma});
  EXPECT_EQ(screen->DisplayCount(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Grandpa changed but has no card"));
  for (int i = 0; i < 20 * 60 && chain == 0; ++i) engine::Engine::RunFrames(1);
  EventManager::StopListening("CheckForDailyLogin", EventListener::Named(&chain, "c", [] {}));
  EXPECT_EQ(chain, 1);
  EXPECT_TRUE(screen->DisplayCharacters().empty());
  test_support::ShutTheGame();
}

}  // namespace
}  // namespace shamble

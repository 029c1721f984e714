// The collection screen on the real scenes: its pages and cards, selection and paging, the miner's
// replacement of the current zombie, a coin purchase and a paid mission run on the virtual clock to
// "CharacterUpgradeEnded", the free tutorial upgrade, the store's purchase, prices and per-frame duties.
#include "foundation/roster/pickup_data_object.h"
#include "screens/widgets/value_roller.h"
#include "tests/app/collection_screen_fixture.h"

namespace shamble {
namespace {

using test_support::CollectionScreen;
using test_support::DoneTutorialScreens;
using test_support::Miner;
using S = UIScreenManager;

// The expected cards are built from the roster, not from the screen: null members and characters
// that are not enabled are skipped, the rest keep their list order. A page therefore fails on a
// missing card, an extra one or a swapped pair.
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
      // The index on a card counts from 1, so the card at i = 0 must report 1.
      EXPECT_EQ(cards[i]->IndexInCollection(), static_cast<int>(i) + 1);
      // The model is looked up by character rather than by position.
      CharacterInformation* model = screen->ModelOf(expected[i]);
      ASSERT_NE(model, nullptr);
      ASSERT_NE(model->Model(), nullptr);
      EXPECT_EQ(model->Model()->layer(), engine::LayerMask::NameToLayer("ZombieUI"));
      EXPECT_TRUE(model->Model()->GetComponent<Humanoid>()->IsInUI());
    }
  }
  auto* row = pages[0]->FindChild("Collection")->GetComponent<engine::HorizontalLayoutGroup>();
  EXPECT_EQ(row->padding.left, 108.0f);
  // An owned character's card counts levels from 0, and -1 stands for one not bought yet.
  // Grandma's card goes from -1 to 0 in the coin purchase test below.
  EXPECT_EQ(screen->CardOf(Characters::Civilian)->CharacterLevel(), 0);
  EXPECT_EQ(screen->CardOf(Characters::Grandma)->CharacterLevel(), -1);
  EXPECT_EQ(screen->SelectedCard()->CharacterID(), Characters::Civilian);
}

// Two values move separately here: SavedZombie() is the card in focus and follows each tap, while
// the "CurrentZombie" key changes only when the tapped character is owned.
TEST_F(CollectionScreen, SelectingAnOwnedCardMakesItCurrentAndALockedOneOnlyTheFocus) {
  SetCharacter(Characters::Grandpa, ZombieStatus::AVAILABLE, 1);
  Open();
  Tap(CardPath("BeachCollection", Characters::Grandma));
  EXPECT_EQ(screen->SavedZombie(), Characters::Grandma);
  // The key still holds the 0 it had before the tap, although the focus and the panel's name and
  // price have moved to Grandma.
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), 0);
  EXPECT_EQ(screen->DataEvents()->NameText()->text(), "Grandma");
  EXPECT_EQ(screen->DataEvents()->CostText()->text(), "1,500");
  Tap(CardPath("BeachCollection", Characters::Grandpa));
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::Grandpa));
  // Play starts the run with the current zombie.
  Tap(CardPath("BeachCollection", Characters::Grandma));
  // Grandma is in focus but locked, so the run has to start with Grandpa, the last owned card
  // tapped.
  screen->OnSelectZombie();
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::Grandpa));
  engine::Engine::RunSeconds(0.6);  // behind the wipe
  EXPECT_EQ(S::ActiveScreen()->name(), "Intro");
}

TEST_F(CollectionScreen, PricesTakeTheCannotAffordLookWhenTheBalanceFallsBelowThem) {
  Save().SetSaveData("Coins", 5000);
  Open();
  Tap(CardPath("BeachCollection", Characters::Grandma));
  engine::TextLabel* price = screen->DataEvents()->CostText();
  EXPECT_EQ(price->fontAsset(), "LuckiestGuy SDF");
  EXPECT_EQ(price->material(), "LuckiestGuy Outline");
  // One coin under Grandma's price of 1,500, so the check sits right at the edge of what can be
  // afforded.
  Save().SetSaveData("Coins", 1499);
  // The balance was written straight into the save, so the event is raised by hand. No frame runs
  // before the checks: the label has to change while the event is handled.
  EventManager::TriggerEvent("UpdateCurrency");
  EXPECT_EQ(price->fontAsset(), "LuckiestGuy SDF Grey");
  EXPECT_EQ(price->material(), "LuckiestGuy Outline Red");
}

// Counts the calls to ShowGiveaway and leaves everything else to the default port.
struct Giveaway : DefaultCollectionExtrasPort {
  int shown = 0;
  void ShowGiveaway() override { ++shown; }
};

TEST_F(CollectionScreen, TheGiveawayIsAskedEachFrameOnlyWithoutPresentationAndPopup) {
  Giveaway giveaway;
  // The port is declared after the object it points to, so it goes out of scope first and never
  // refers to a destroyed counter.
  ScopedMenusPorts ports({.extras = &giveaway});
  Open();
  engine::Engine::RunFrames(10);
  // A lower bound only: opening the screen may already have run frames that asked too.
  EXPECT_GE(giveaway.shown, 10);
  screen->SetPresentationFlag(true);
  // Restarted so that the calls counted before the presentation do not hide one made during it.
  giveaway.shown = 0;
  engine::Engine::RunFrames(10);
  EXPECT_EQ(giveaway.shown, 0);
  // The flag is taken back before the popup is shown, which leaves the popup as the only thing
  // that can hold the giveaway back.
  screen->SetPresentationFlag(false);
  PopupManager::Instance()->ShowOKOnlyDialog("", "Hello");
  engine::Engine::RunFrames(10);
  EXPECT_EQ(giveaway.shown, 0);
}

TEST_F(CollectionScreen, FakeCoinsRaiseOnlyTheHeaderAndThePopupRewardIsTheBrainPrice) {
  Save().SetSaveData("Coins", 500);
  Open();
  engine::Engine::RunSeconds(2.0);
  const PopupReward reward = screen->GetPopupReward();
  EXPECT_EQ(reward.icon, screen->coinIcon.get());
  // The reward is not a fixed number: it follows the price of a single piece in the first shield
  // tier, so a change of that price moves both sides of the check.
  const int brain = PickupDataObject::Load()->ShieldTiers()[0].costForOne;
  EXPECT_EQ(reward.amount, brain);
  screen->GainCoinsForStoreTutorial();
  ValueRoller* header = S::total_coins.get();
  ASSERT_NE(header, nullptr);
  // The header rolls up to its new value over time, so the test waits up to six seconds for 500
  // plus the reward. On a timeout the message shows where the roller stopped.
  EXPECT_TRUE(RunUntil([&] { return header->Value() == 500 + brain; }, 6.0)) << header->Value();
  // The gain is for show: the saved balance must stay at 500, or the tutorial would hand out real
  // coins.
  EXPECT_EQ(Coins(), 500);
}

// An unknown character must neither select a card nor be replaced by a default: the saved 999 has
// to survive opening the screen.
TEST_F(CollectionScreen, ACurrentZombieOutOfRangeLeavesTheSelection) {
  Save().SetSaveData("CurrentZombie", 999);
  Open();
  engine::Engine::RunFrames(3);
  EXPECT_EQ(screen->SelectedCard(), nullptr);
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), 999);
}

TEST_F(CollectionScreen, OddSavedStatusesAndLevelsShowWithoutHarm) {
  // The first two rows pair an odd status with a plain level. The other three keep status 2, the
  // value a purchase saves, and move the level far above, below and down to zero.
  const struct { int status, level; } cases[] = {{7, 1}, {-3, 2}, {2, 99}, {2, -5}, {2, 0}};
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.level));
    // Field 0 of a character's list is the status and field 1 the level. They are written
    // directly, so no setter can correct the odd values first.
    Save().SetListFieldSaveData("Grandpa", 0, c.status);
    Save().SetListFieldSaveData("Grandpa", 1, c.level);
    Flow(Characters::Grandpa)->GetStatus();
    // Grandpa is still selected from the round before. Going through Grandma makes the next tap a
    // real change of selection in each round.
    Tap(CardPath("BeachCollection", Characters::Grandma));
    Tap(CardPath("BeachCollection", Characters::Grandpa));
    EXPECT_EQ(screen->SavedZombie(), Characters::Grandpa);
    EventManager::TriggerEvent("GrandpaDisplayCharacterAnimation");
    // Index 7 lies well past the mission indices 0 to 2 used in the other tests, and the call has
    // to cope with it.
    screen->OnUpgradeZombie(7);
    engine::Engine::RunSeconds(4.0);
    // After four seconds the display animation must have ended by itself, whatever status and
    // level it started with.
    EXPECT_FALSE(screen->SelectedCard()->IsDisplaying());
  }
}

TEST_F(CollectionScreen, PagingTweensTheContentPageByPageAndStopsAtBothEnds) {
  Open();
  const int pages = static_cast<int>(screen->Pages().size());
  ASSERT_GE(pages, 2);
  // Already on the first page, so this must change nothing; the left arrow is hidden there.
  screen->OnPreviousCollectionSelected();
  EXPECT_EQ(screen->CurrentPage(), screen->Pages()[0]);
  EXPECT_FALSE(At("LeftArrow")->activeSelf());
  screen->OnNextCollectionSelected();
  std::vector<engine::TweenInfo> tweens;
  // The tween is read before any frame runs, so its target and duration are checked rather than a
  // position on the way. Each page is 1080 wide: page index 1 puts the content at -1 x 1080 =
  // -1080.
  engine::Tween::Running(At("Viewport/Content"), tweens);
  ASSERT_FALSE(tweens.empty());
  EXPECT_EQ(tweens.back().to.x, -1080.0f);
  EXPECT_EQ(tweens.back().duration, 1.0f);
  // Real time keeps the page turning even when the game's time scale is changed.
  EXPECT_TRUE(tweens.back().realTime);
  // Nobody owned on the second page: its first card.
  EXPECT_EQ(screen->SavedZombie(), ZombieCollectionScreen::Cards(screen->Pages()[1])[0]->CharacterID());
  EXPECT_TRUE(At("LeftArrow")->activeSelf());
  engine::Engine::RunSeconds(1.1);
  EXPECT_FLOAT_EQ(At("Viewport/Content")->GetComponent<engine::RectTransform>()->anchoredPosition.x(),
                  -1080.0f);
  // From page index 1 the last page is pages - 2 steps away, so four of these pages + 2 calls run
  // past the end and must do nothing. No frame runs between them: a new page does not wait for the
  // tween of the one before.
  for (int i = 0; i < pages + 2; ++i) screen->OnNextCollectionSelected();
  EXPECT_EQ(screen->CurrentPage(), screen->Pages()[pages - 1]);
  EXPECT_FALSE(At("RightArrow")->activeSelf());
}

// The owned characters are Civilian, Grandpa and SunbatherFemale. With Grandpa sent out, the next
// owned one is SunbatherFemale; with her sent out nobody follows, so the choice falls back to
// Grandpa, who is nearer than Civilian.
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
  // The replacement happens when the miner's dialog closes, not when the port starts to report a
  // hunt, so both fields are set first.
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
  // Locked Grandma takes the focus without touching the current zombie, so the next tap is a new
  // selection.
  Tap(CardPath("BeachCollection", Characters::Grandma));
  Tap(CardPath("BeachCollection", Characters::SunbatherFemale));
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::SunbatherFemale));
}

TEST_F(CollectionScreen, ACoinPurchaseRunsToCharacterUpgradeEndedWithBothEventsAndTheCoinsDebited) {
  Save().SetSaveData("Coins", 5000);
  Open();
  Tap(CardPath("BeachCollection", Characters::Grandma));
  Tap("DataPanel/WoodenBoard/CostContainer");
  // 5000 - 1500 = 3500, and it is already gone when the tap returns: the debit does not wait for
  // the presentation, so leaving midway cannot keep the coins.
  EXPECT_EQ(Coins(), 3500);
  // The whole list is compared, so the order counts and neither event may come twice.
  EXPECT_EQ(events, (std::vector<std::string>{"ZombieBought Grandma", "ZombieUnlocked Grandma"}));
  EXPECT_TRUE(screen->IsInPresentation());
  EXPECT_FALSE(At("SelectButton")->activeSelf());
  // Measured on the engine's clock, which the test drives, so the result does not depend on the
  // speed of the machine.
  const double start = engine::Time::realtimeSinceStartup();
  ASSERT_TRUE(RunUntil([&] { return Count("CharacterUpgradeEnded") > 0; }, 10.0));
  const double took = engine::Time::realtimeSinceStartup() - start;
  EXPECT_GT(took, 2.5);  // stinger, particles, the model's move, then the panel's pop-ins
  EXPECT_EQ(Count("UnlockCharacterPosition"), 1);
  EXPECT_EQ(Count("PlayConfetti"), 1);
  EXPECT_EQ(Save().GetListFieldSaveData("Grandma", 0, 0), 2);
  EXPECT_EQ(Save().GetIntSaveData("CurrentZombie", -1), static_cast<int>(Characters::Grandma));
  // The model changes its parent with the purchase, as ownership is also kept in the scene's
  // hierarchy and not only in the save.
  EXPECT_EQ(screen->ModelOf(Characters::Grandma)->gameObject()->parent()->name(), "UnlockedModels");
  EXPECT_EQ(screen->CardOf(Characters::Grandma)->CharacterLevel(), 0);
  // Buying a character is no mission, and -1 says that no mission is being upgraded.
  EXPECT_EQ(screen->MissionIndexForUpgrade(), -1);
  // The flag may fall a little after "CharacterUpgradeEnded", so code that listens to that event
  // cannot count on the presentation being over.
  EXPECT_TRUE(RunUntil([&] { return !screen->IsInPresentation(); }, 2.0));
  // Short of coins: the till's box, nothing bought.
  Save().SetSaveData("Coins", 100);
  Tap(CardPath("BeachCollection", Characters::Grandpa));
  Tap("DataPanel/WoodenBoard/CostContainer");
  EXPECT_EQ(Coins(), 100);
  // Status 1 is still the locked one; a completed purchase would have left 2.
  EXPECT_EQ(Save().GetListFieldSaveData("Grandpa", 0, 0), 1);
}

TEST_F(CollectionScreen, ACharacterBoughtInTheStoreIsRecordedAwayFromTheScreenAndRevealedOnIt) {
  StoreCollectionPort& store = *servicesPorts().collection;
  // The screen object is there before it is opened, which lets the first purchase below work while
  // another screen shows.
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
  // Emptied so that the exact comparison below sees the second purchase alone.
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
  // Stars count finished levels: at level 3 indices 0 and 1 are lit, and index 2 waits for this
  // level's last mission.
  EXPECT_TRUE(panel->levelStars[1]->activeSelf());
  EXPECT_FALSE(panel->levelStars[2]->activeSelf());
  EXPECT_EQ(panel->RowPrice(2)->text(), "500");
  raised.clear();
  // Mission2 is the third row, counted from 0. Its slot is the last 0 in the list above, since the
  // two -1 before it mark missions already done. The price of 500 takes the balance from 2000 to
  // 1500.
  Tap("DataPanel/WoodenBoard/UpgradeContainer/Mission2/ProgressBar/SkipButton");
  EXPECT_EQ(Coins(), 1500);
  // (the level's own "ZombieUpgraded" comes from the character's record first)
  ASSERT_GE(events.size(), 2u);
  // Only the last two entries are compared, because the character's record adds an event of its
  // own before them.
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"ZombieUpgradeBought Civilian", "ZombieUpgraded Civilian"}));
  ASSERT_TRUE(RunUntil([&] { return panel->levelStars[2]->activeSelf(); }, 5.0));
  std::vector<engine::TweenInfo> slam;
  // Read as soon as the star turns active, while its tween is still running; later there might be
  // nothing left to look at.
  engine::Tween::Running(panel->levelStars[2].get(), slam);
  ASSERT_FALSE(slam.empty());
  EXPECT_EQ(slam[0].to.x, 2.0f);
  ASSERT_TRUE(RunUntil([&] { return Count("CharacterUpgradeEnded") > 0; }, 5.0));
  // Level 4 is one past the last level, and this is what makes the panel show the character as
  // fully upgraded.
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
  // With a cost of 0 the debit check below would pass without proving anything.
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
  // Level 1 has two missions: the first is done (-1) and the second open (0), so index 1 is the
  // last one, the step that the tutorial gives away.
  SetCharacter(Characters::Civilian, ZombieStatus::AVAILABLE, 1, {-1, 0});
  Open();
  engine::Engine::RunSeconds(3.0);
  // Searched for rather than compared as a whole list, as the tutorial may be told of other steps
  // as well.
  EXPECT_NE(std::find(tutorial.begin(), tutorial.end(), std::string("Zombie Collection")), tutorial.end());
  EXPECT_NE(std::find(tutorial.begin(), tutorial.end(), std::string("Bob Almost Upgraded")), tutorial.end());
  events.clear();
  screen->OnUpgradeZombie(1);
  EXPECT_EQ(Coins(), 0);
  // The free mission closes the level like a paid one: the saved level goes from 1 to 2 with the
  // balance still at 0.
  EXPECT_EQ(Save().GetListFieldSaveData("Civilian", 1, 0), 2);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back(), "ZombieUpgraded Civilian");
}

TEST_F(CollectionScreen, TheHeadIconSwingsBetweenMinusAndPlusTwentyDegreesEveryHalfSecond) {
  Open();
  engine::GameObject* icon = At("ZombieHeadIcon");
  std::vector<float> angles;
  std::vector<double> at;
  // 180 frames at 60 a second are three seconds, room for about six swings where the check below
  // needs at least five entries.
  for (int frame = 0; frame < 180; ++frame) {
    // Rounding removes float noise that would otherwise look like a new angle. Euler angles are
    // read from 0 to 360, so minus twenty appears as 340.
    const float z = std::round(icon->transform().localEulerAngles().z);
    if (angles.empty() || angles.back() != z) {
      angles.push_back(z);
      at.push_back(engine::Time::realtimeSinceStartup());
    }
    engine::Engine::RunFrames(1);
  }
  ASSERT_GE(angles.size(), 5u);
  // The first angle is where the icon stood when watching began, not a swing: the swings are timed
  // from the first one on.
  for (std::size_t i = 1; i < angles.size(); ++i) {
    // After 20 comes 340, and after anything else comes 20. This also covers a first angle that is
    // neither of the two, such as 0.
    EXPECT_EQ(angles[i], angles[i - 1] == 20.0f ? 340.0f : 20.0f);
    if (i >= 2) {
      // Changes are only seen once a frame, so the half second is allowed to be off by one and a
      // half frames.
      EXPECT_NEAR(at[i] - at[i - 1], 0.5, 1.5 / 60.0);
    }
  }
}

TEST_F(CollectionScreen, ItsEachFrameDutiesAllocateNothing) {
  Save().SetSaveData("SessionCount", 3);  // the cycle check runs too
  Open();
  // Lets the one-time work of opening finish, so that only the steady state is measured.
  engine::Engine::RunSeconds(2.0);
  long allocations = 0;
  for (int frame = 0; frame < 240; ++frame) {
    engine::Engine::RunFrames(1);
    // The counter starts after the engine's own frame, so just the three direct Update calls are
    // measured and not what the rest of the engine allocates.
    engine::test_support::CountAllocations count;
    screen->Update();
    screen->DataEvents()->Update();
    screen->SelectedCard()->Update();
    allocations += count.count();
  }
  // The sum covers 240 frames: a single allocation in any of them fails the test, even one that
  // comes only now and then.
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace shamble

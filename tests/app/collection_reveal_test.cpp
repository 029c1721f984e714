// The collection screen's reveals of the characters changed during a run, in card order, then the
// popup chain; hiding mid-reveal; one display animation at a time; a changed character without a
// card; a crafted roster of collections.
#include "tests/app/collection_screen_fixture.h"

namespace shamble {
namespace {

using test_support::CollectionScreen;
using test_support::DoneTutorialScreens;
using test_support::Miner;
using S = UIScreenManager;

// Grandpa changes first and Grandma second, the reverse of their cards, so a reveal that followed
// the order of change would fail here.
TEST_F(CollectionScreen, TwoCharactersChangedInARunAreRevealedInCardOrderThenTheChainStarts) {
  DoneTutorialScreens gate;
  // The gate is declared before the scoped ports that point to it, so it is destroyed after them.
  ScopedProgressionPorts unlocks({.screens = &gate});
  StatsManager* stats = StatsManager::Current();
  for (int i = 0; i < 20; ++i) stats->AteHuman(Characters::Grandpa);
  for (int i = 0; i < 15; ++i) stats->AteHuman(Characters::Grandma);
  ASSERT_EQ(stats->GetStatusChangedCharacterCount(), 2);
  std::vector<Characters> revealed;
  // The listener notes which character the screen has selected each time a reveal ends. It holds
  // references to locals, so it has to be removed before the test returns; the owner and name
  // given here are what the later StopListening matches, which is why an empty lambda is enough
  // there.
  EventManager::StartListening("CharacterUnlockPresentationEnded", EventListener::Named(&revealed, "r", [&] {
                                 revealed.push_back(screen->SavedZombie());
                               }));
  Open();
  EXPECT_EQ(screen->DisplayCharacters(), (std::vector<Characters>{Characters::Grandma, Characters::Grandpa}));
  // The daily login check is the first sign of the popup chain, so waiting for it lets both
  // reveals play out, with 20 simulated seconds as the limit.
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
  // Two frames are enough for the reveal to begin but not to end, so the screen is hidden while
  // its listeners are still registered.
  engine::Engine::RunFrames(2);
  S::GoToMainScreen();
  raised.clear();
  // Both events that move a reveal along are raised by hand. A listener left behind by the hidden
  // screen would carry on and start the popup chain, which the two seconds below give it time to
  // do.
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
  // The event name is the character's name followed by DisplayCharacterAnimation. No frame runs
  // between the two triggers, so the second arrives while the first animation has only just been
  // set up.
  EventManager::TriggerEvent("GrandpaDisplayCharacterAnimation");
  EventManager::TriggerEvent("GrandpaDisplayCharacterAnimation");
  CharacterInformation* model = screen->ModelOf(Characters::Grandpa);
  ASSERT_NE(model->ParticleObject(), nullptr);
  // Counting the parent's children catches a second particle object that the model's own pointer
  // would not reveal.
  EXPECT_EQ(model->ParticleObject()->parent()->childCount(), 1);
  engine::Engine::RunSeconds(3.0);
  EXPECT_EQ(Count("PlayConfetti"), 1);
  EXPECT_EQ(model->ParticleObject(), nullptr);
  EXPECT_FALSE(model->IsDisplaying());
}

// Both offers are for the same character and differ in the id: one has the digit 2, the other an X
// in its place. The one without a digit comes last, so it would show if it overwrote the number
// taken from the first.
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
  // Replaces the fixture's plain boot. The records are installed after the engine reset and before
  // the first scene loads, so the screen builds its pages from this roster; the missions and
  // lifetimes are still the game's own.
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
  // Three collections give two pages: the one whose only member is unknown drops out, and the pack
  // collection moves up to index 1.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->name(), "FirstCollection");
  EXPECT_EQ(pages[1]->name(), "PackCollection");
  std::vector<CharacterInformation*> cards = ZombieCollectionScreen::Cards(pages[0]);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1]->CharacterID(), Characters::Grandma);
  // The index is the place in the authored list, not among the cards. The list is Civilian,
  // Nobody, Grandma, so Grandma is the second card (1) but keeps index 2.
  EXPECT_EQ(cards[1]->IndexInCollection(), 2);
  // The capture starts just before the step to the next page, because choosing the pack character
  // is what reads the offers and logs the warning.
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
  test_support::BootPastTheTutorial();
  DoneTutorialScreens gate;
  ScopedProgressionPorts unlocks({.screens = &gate});
  const FoundationPorts installed = foundationPorts();
  test_support::ScopedFoundationDoubles foundation{installed};
  // The tutorial is asked about through two ports, progression's and foundation's, and both have
  // to answer that it is over.
  foundation.screens.fn.IsTutorialCompleted = [] { return true; };
  engine::Engine::RunSeconds(4.0);
  ZombieCollectionScreen* screen = ZombieCollectionScreen::instance.get();
  ASSERT_NE(screen, nullptr);
  // Grandpa's card goes (as if he were not shown); he still changes during the run.
  engine::Object::Destroy(screen->CardOf(Characters::Grandpa)->gameObject());
  engine::Object::Destroy(screen->ModelOf(Characters::Grandpa)->gameObject());
  // A frame passes so that the card and the model are really gone before the screen looks for
  // them.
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
  // Runs a frame at a time for at most 20 * 60 = 1200 frames, or 20 seconds at 60 a second, and
  // stops as soon as the chain starts. A pass stuck on the missing card would use up the frames
  // and leave the count at 0.
  for (int i = 0; i < 20 * 60 && chain == 0; ++i) engine::Engine::RunFrames(1);
  EventManager::StopListening("CheckForDailyLogin", EventListener::Named(&chain, "c", [] {}));
  EXPECT_EQ(chain, 1);
  EXPECT_TRUE(screen->DisplayCharacters().empty());
  // There is no fixture to do this, so the game is shut by hand while the doubles and the data
  // directory are still in scope.
  test_support::ShutTheGame();
}

}  // namespace
}  // namespace shamble

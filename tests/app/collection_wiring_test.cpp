// The collection screen as the game wires it: the main screen poses its character with the
// collection's card, and the collection's offers are the special offers' own.
#include "screens/menu/main_menu_events.h"
#include "services/offers/special_offer_manager.h"
#include "tests/app/collection_screen_fixture.h"

namespace shamble {
namespace {

using test_support::CollectionScreen;
using S = UIScreenManager;

TEST_F(CollectionScreen, TheMainScreenPosesTheCurrentZombieWithTheCollectionsCard) {
  engine::GameObject* holder = engine::UiLookup::Find(S::mainScreen.get(), "ZombieHolder");
  ASSERT_NE(holder, nullptr);
  auto* card = holder->GetComponent<CharacterInformation>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->CharacterID(), Characters::Civilian);
  EXPECT_EQ(card->Model(), S::mainScreen->GetComponent<MainMenuEvents>()->model());
  // A zombie chosen on the collection is the one the main screen shows on the way back.
  SetCharacter(Characters::Grandpa, ZombieStatus::AVAILABLE, 1);
  Open();
  Tap(CardPath("BeachCollection", Characters::Grandpa));
  GameManager::Instance()->onButtonPressed("Main");
  engine::Engine::RunSeconds(0.6);  // behind the wipe
  ASSERT_TRUE(S::IsOnMainScreen());
  EXPECT_EQ(card->CharacterID(), Characters::Grandpa);
  engine::GameObject* model = card->Model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model, S::mainScreen->GetComponent<MainMenuEvents>()->model());
  EXPECT_EQ(model->GetComponent<Humanoid>()->MyType, Characters::Grandpa);
  EXPECT_TRUE(model->activeInHierarchy());
  engine::Engine::RunFrames(1);
  EXPECT_EQ(holder->childCount(), 1) << "only the card's model";
}

TEST_F(CollectionScreen, TheDetailPanelsOffersAreTheSpecialOffersOwnWithTheirZombies) {
  Save().SetSaveData("StarterPackIndex", 2);  // both packs offered, none bought
  const std::vector<StarterPackOffer> offers = menusPorts().extras->GetAvailableOffers();
  const auto expected = SpecialOfferManager::Instance()->GetAvailableOffers();
  ASSERT_EQ(offers.size(), expected.size());
  ASSERT_FALSE(offers.empty());
  for (std::size_t i = 0; i < offers.size(); ++i) {
    EXPECT_EQ(offers[i].productId, expected[i]->ProductID);
    EXPECT_EQ(offers[i].displayNameKey, expected[i]->DisplayName);
    EXPECT_EQ(offers[i].starterPack, expected[i]->starterPack);
    std::vector<Characters> zombies;
    for (const auto& r : expected[i]->Rewards)
      if (r.Type == PurchaseTypes::ZOMBIE) zombies.push_back(r.zombie);
    EXPECT_EQ(offers[i].zombies, zombies);
    EXPECT_FALSE(offers[i].zombies.empty());
  }
}

}  // namespace
}  // namespace shamble

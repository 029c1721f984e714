/*
 * Checks how collections of characters are looked up, when they count as unlocked or fully
 * upgraded, and how that is saved and announced. An achievement is found when a HasAchieved call
 * evaluates the members' current state; that call also stores the flag and raises the event. The
 * bonuses read through the roster depend on these flags.
 */
#include <gtest/gtest.h>

#include "progression/characters/collection_list_data_object.h"
#include "tests/progression/progression_fixture.h"

namespace shamble::progression_test {
namespace {

using CollectionsTest = ProgressionTest;

TEST_F(CollectionsTest, TheFirstContainingCollectionAnswersEveryQuery) {
  Start();
  CollectionListDataObject& list = *stats->Collections();
  EXPECT_EQ(list.GetCollectionDataObject(Characters::Civilian)->name, "Beach");  // also in Law
  EXPECT_EQ(list.GetCollectionDataObject(Characters::Swat)->name, "Law");
  EXPECT_EQ(list.GetCollectionDataObject(Characters::Navy), nullptr);
  // Without a collection the answers are neutral: 0 for a bonus that is added and 1 for one that
  // multiplies.
  EXPECT_EQ(list.GetCollectionUnlockBonus(Characters::Navy), 0);
  EXPECT_EQ(list.GetCollectionUpgradeBonusMultiplier(Characters::Navy), 1);
  EXPECT_EQ(stats->Roster()->GetCollectionUnlockBonus(Characters::Civilian), 0);  // not yet achieved
}

TEST_F(CollectionsTest, AchievementsAreSavedAndAnnouncedOnceUnlockFirstAndANullEntryBlocksNothing) {
  Start();
  std::vector<std::string> order;
  for (const char* e : {"BeachUnlocked", "BeachUpgraded"})
    EventManager::StartListening(e, EventListener::Named(this, e, [&order, e] { order.push_back(e); }));
  CollectionDataObject& beach = *stats->Collections()->GetCollectionDataObject(Characters::Civilian);
  // Unknown names are left out of the member count. If they stayed in as members, the collection
  // could never be completed.
  EXPECT_EQ(beach.MemberCount(), 2);  // "Nobody_Lifetime" names no record
  EXPECT_FALSE(beach.HasAchievedUnlockBonus());
  Record(Characters::Grandma).OnCharacterPurchased();
  // The upgrade bonus needs every member at LEVEL_4. The Civilian needs no purchase because it is
  // available from the start.
  Record(Characters::Civilian).ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_4);
  Record(Characters::Grandma).ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_4);
  EXPECT_TRUE(beach.HasAchievedUnlockBonus());
  EXPECT_TRUE(beach.HasAchievedUpgradeBonus());
  // Asked a second time to show that an achieved bonus is not announced again; the recorded order
  // still has two entries.
  EXPECT_TRUE(beach.HasAchievedUnlockBonus());
  EXPECT_EQ(order, (std::vector<std::string>{"BeachUnlocked", "BeachUpgraded"}));
  // The saved list holds the unlock flag first and the upgrade flag second.
  EXPECT_EQ(*save->GetListSaveData("Beach_STATS", nullptr), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(stats->Roster()->GetCollectionUnlockBonus(Characters::Grandma), 3);
  EXPECT_EQ(stats->Roster()->GetCollectionUpgradeBonusMultiplier(Characters::Grandma), 2);

  // Read back after a new start.
  CollectionDataObject fresh;
  // The name must be set before SetData(), since the save key is built from it: "Beach" gives
  // "Beach_STATS".
  fresh.name = "Beach";
  fresh.SetData();
  EXPECT_TRUE(fresh.IsUnlocked());
  EXPECT_TRUE(fresh.IsFullyUpgraded());
}

TEST_F(CollectionsTest, TheUnlockAloneSavesOneZero) {
  Start();
  Record(Characters::Grandma).OnCharacterPurchased();
  CollectionDataObject& beach = *stats->Collections()->GetCollectionDataObject(Characters::Civilian);
  EXPECT_TRUE(beach.HasAchievedUnlockBonus());
  EXPECT_FALSE(beach.HasAchievedUpgradeBonus());
  EXPECT_EQ(*save->GetListSaveData("Beach_STATS", nullptr), (std::vector<std::int32_t>{1, 0}));
}

// A collection is started once one of its members is owned. Taking the Civilian away empties both,
// Grandma then starts only Beach, and Swat starts Law as the second.
TEST_F(CollectionsTest, MoreThanOneCollectionNeedsTwoStartedOnes) {
  Start();
  CollectionListDataObject& list = *stats->Collections();
  EXPECT_TRUE(list.MoreThanOneCollection());  // the Civilian is in both
  Record(Characters::Civilian).SetUnlockStatus(ZombieStatus::NOT_PURCHASED);
  Record(Characters::Grandma).OnCharacterPurchased();
  EXPECT_FALSE(list.MoreThanOneCollection());
  Record(Characters::Swat).OnCharacterPurchased();
  EXPECT_TRUE(list.MoreThanOneCollection());
}

}  // namespace
}  // namespace shamble::progression_test

// The collection screen's small rules: the unlock sentence's plural and " MORE", the starter pack's
// number, where a page change lands, and who replaces a current zombie sent mining.
#include "menus/collection/collection_rules.h"

#include <gtest/gtest.h>

namespace shamble {
namespace {

using Card = CollectionRules::PageCard;
using Entry = CollectionRules::RosterEntry;

// "Beach" and "Whiz" take "es", "Swiss" an apostrophe, and the rest a plain "s". The match is
// case-sensitive, so "BEACH" gets just "s", and an empty name becomes "s".
TEST(CollectionRules, PluralEndingsByTheLastLowerCaseLettersOnlyWhenMoreThanOneIsLeft) {
  const struct {
    const char* name;
    int remaining;
    const char* shown;
  } cases[] = {
      {"Beach", 2, "Beaches"}, {"Whiz", 2, "Whizes"},  {"Swiss", 2, "Swiss'"},
      {"Fish", 2, "Fishs"},    {"BEACH", 2, "BEACHs"}, {"Grandma", 2, "Grandmas"},
      {"Beach", 1, "Beach"},   {"Beach", 0, "Beach"},  {"", 2, "s"},
  };
  for (const auto& c : cases) EXPECT_EQ(CollectionRules::PluralName(c.name, c.remaining), c.shown) << c.name;
}

TEST(CollectionRules, EveryMoreIsTakenOut) {
  EXPECT_EQ(CollectionRules::RemoveMore("EAT 15 MORE GRANDMAS, 15 MORE"), "EAT 15 GRANDMAS, 15");
  // The word goes together with the space before it, so a leading "MORE" stays.
  EXPECT_EQ(CollectionRules::RemoveMore("MORE OR LESS"), "MORE OR LESS");
  EXPECT_EQ(CollectionRules::RemoveMore(""), "");
}

TEST(CollectionRules, TheStarterPackNumberIsTheDigitBeforeTheLastCharacterMinusOne) {
  // The character before the last is '1', and 1 - 1 = 0. A non-digit there, or a text too short to
  // have one, gives nullopt.
  EXPECT_EQ(CollectionRules::StarterPackNumber("com.shamble.starter1a"), 0);
  EXPECT_EQ(CollectionRules::StarterPackNumber("com.shamble.starter3b"), 2);
  EXPECT_EQ(CollectionRules::StarterPackNumber("com.shamble.starterXa"), std::nullopt);
  EXPECT_EQ(CollectionRules::StarterPackNumber("1"), std::nullopt);
  EXPECT_EQ(CollectionRules::StarterPackNumber(""), std::nullopt);
}

TEST(CollectionRules, APageChangeLandsOnTheFirstOwnedCardUnlessTheZombieOfTheCycleIsThere) {
  // An empty page gives -1, while a page with no owned card lands on 0.
  EXPECT_EQ(CollectionRules::LandingIndex({}), -1);
  EXPECT_EQ(CollectionRules::LandingIndex({{}, {}, {}}), 0);
  EXPECT_EQ(CollectionRules::LandingIndex({{}, {true, false}, {true, false}}), 1);
  // The cycle's zombie at index 2 wins over the owned card at 0.
  EXPECT_EQ(CollectionRules::LandingIndex({{true, false}, {}, {false, true}}), 2);
  EXPECT_EQ(CollectionRules::LandingIndex({{false, true}, {true, false}}), 0);
}

TEST(CollectionRules, TheNextOwnedCharacterNotMiningReplacesTheMinerElseTheNearestBefore) {
  const std::vector<Entry> roster = {{true, false},  {true, false}, {true, true},
                                     {false, false}, {true, true},  {true, false}};
  // After index 2, entry 3 is not owned and 4 is mining, so 5 is chosen.
  EXPECT_EQ(CollectionRules::ReplacementIndex(roster, 2), 5);
  // Nothing follows 5, so the search goes back past 4, 3 and 2 to 1. With no candidate on either
  // side the result is -1.
  EXPECT_EQ(CollectionRules::ReplacementIndex(roster, 5), 1);
  EXPECT_EQ(CollectionRules::ReplacementIndex({{true, true}, {false, false}}, 0), -1);
}

}  // namespace
}  // namespace shamble

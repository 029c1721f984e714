// The collection screen's small rules, apart from any scene: the unlock sentence's plural ending and
// its " MORE", the starter pack's number in a product id, where a page change lands and who replaces
// the current zombie when it is sent mining.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shamble {

class CollectionDataObject;
class CollectionListDataObject;

// The collections of a list in order (none for no list).
const std::vector<std::unique_ptr<CollectionDataObject>>& CollectionsInOrder(
    const CollectionListDataObject* list);
// The saved "StarterPacksBought" holds at least one pack.
bool StarterPackBought();

struct CollectionRules {
  // The name with its plural ending when more than one is left: "ch" and "z" take "es", "s" an
  // apostrophe, anything else "s" (only lower-case letters match).
  static std::string PluralName(std::string_view name, int remaining);
  // Every " MORE" taken out (nothing of the kind eaten yet).
  static std::string RemoveMore(std::string text);
  // The pack number of a starter pack's product id: its second-to-last character, a digit, minus 1;
  // nothing when that character is not a digit.
  static std::optional<int> StarterPackNumber(std::string_view productId);

  // A card on a page as the landing rule reads it.
  struct PageCard {
    bool available = false;
    bool cycleZombie = false;
  };
  // The card a page change lands on: the first available one, unless the zombie of the cycle is on
  // the page; with neither, the first card. -1 for an empty page.
  static int LandingIndex(const std::vector<PageCard>& cards);

  // A character of the roster, in collection order, as the mining replacement reads it.
  struct RosterEntry {
    bool available = false;
    bool mining = false;
  };
  // Who becomes current when the character at `miningIndex` is sent mining: the first available,
  // not mining character after it, else the last one before it; -1 when there is none.
  static int ReplacementIndex(const std::vector<RosterEntry>& roster, int miningIndex);
};

}  // namespace shamble

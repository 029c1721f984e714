/*
 * Holds the collection screen's decisions as functions of plain values; only StarterPackBought
 * reads the save, and nothing here keeps state between calls.
 */
#include "menus/collection/collection_rules.h"

#include "foundation/save/save_manager.h"
#include "progression/characters/collection_list_data_object.h"

namespace shamble {

const std::vector<std::unique_ptr<CollectionDataObject>>& CollectionsInOrder(
    const CollectionListDataObject* list) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<std::unique_ptr<CollectionDataObject>> none;
  return list ? list->List : none;
}

bool StarterPackBought() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return false;
  auto packs = save->GetStringListSaveData("StarterPacksBought", nullptr);
  return packs && !packs->empty();
}

std::string CollectionRules::PluralName(std::string_view name, int remaining) {
  std::string out(name);
  // With 2 remaining, "Witch" becomes "Witches" and "Boss" becomes "Boss'"; with 1 or fewer the
  // name stays as it is.
  if (remaining <= 1) return out;
  const std::size_t n = out.size();
  if (n >= 2 && out[n - 2] == 'c' && out[n - 1] == 'h')
    out += "es";
  else if (n >= 1 && out[n - 1] == 'z')
    out += "es";
  else if (n >= 1 && out[n - 1] == 's')
    out += "'";
  else
    out += "s";
  return out;
}

std::string CollectionRules::RemoveMore(std::string text) {
  static constexpr std::string_view kMore = " MORE";
  // The search resumes where the erased text stood, as the rest has moved up to that place.
  for (std::size_t at = text.find(kMore); at != std::string::npos; at = text.find(kMore, at))
    text.erase(at, kMore.size());
  return text;
}

std::optional<int> CollectionRules::StarterPackNumber(std::string_view productId) {
  if (productId.size() < 2) return std::nullopt;
  const char c = productId[productId.size() - 2];
  if (c < '0' || c > '9') return std::nullopt;
  // A '3' in that place gives 2, and a '0' gives -1, which is still a value and not nullopt.
  return (c - '0') - 1;
}

int CollectionRules::LandingIndex(const std::vector<PageCard>& cards) {
  if (cards.empty()) return -1;
  int candidate = -1;
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    if (cards[i].available && candidate < 0) candidate = i;
    // Overrides any earlier candidate, even if this card is not available.
    if (cards[i].cycleZombie) candidate = i;
  }
  return candidate < 0 ? 0 : candidate;
}

int CollectionRules::ReplacementIndex(const std::vector<RosterEntry>& roster, int miningIndex) {
  int before = -1;
  for (int i = 0; i < static_cast<int>(roster.size()); ++i) {
    if (i == miningIndex || !roster[i].available || roster[i].mining) continue;
    // With free characters at 0, 2 and 5, index 3 yields 5; without the 5 it yields 2.
    if (i > miningIndex) return i;
    before = i;
  }
  return before;
}

}  // namespace shamble

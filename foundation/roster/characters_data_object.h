// The character roster: one CharacterVars record per Characters member, in enumeration order, a
// dictionary by kind, and the "EnabledOverrides" rule that switches on purchased characters.
#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/roster/character_vars.h"
#include "foundation/roster/characters.h"

namespace shamble {

// What the roster asks of the character collections; the progression code supplies it.
class CollectionBonusSource {
 public:
  virtual ~CollectionBonusSource() = default;
  virtual int GetCollectionUnlockBonus(Characters character) const = 0;
  virtual int GetCollectionUpgradeBonusMultiplier(Characters character) const = 0;
};

class CharactersDataObject {
 public:
  CharactersDataObject() = default;
  // A copy's dictionary points into the copy's own list.
  CharactersDataObject(const CharactersDataObject& other);
  CharactersDataObject& operator=(const CharactersDataObject& other);

  // Save key of the purchased characters' names.
  static constexpr const char* kEnabledOverridesKey = "EnabledOverrides";

  int initialHumansAmount = 1;
  int maxLevels = 1;
  // Name of the collections record (resolved by the progression code through SetCollectionSetList).
  std::string collectionSetList;
  std::vector<Characters> charactersList;
  std::vector<CharacterVars> characterVarsList;

  // Builds the dictionary from the two lists (a repeated kind replaces the earlier entry) and
  // subscribes OnSaveDataLoaded to the save manager's data-loaded callback.
  void Initialize();

  // Empty before Initialize. Values point into characterVarsList.
  const std::map<Characters, CharacterVars*>& CharactersDict() const { return charactersDict_; }
  std::vector<Characters>& CharactersList() { return charactersList; }
  std::vector<CharacterVars>& CharacterVarsList() { return characterVarsList; }
  float InitialHumansAmount() const { return static_cast<float>(initialHumansAmount); }
  int MaxLevels() const { return maxLevels; }

  // The record of a kind, by its place in characterVarsList; nullptr for a value outside the list.
  CharacterVars* Vars(Characters c);
  const CharacterVars* Vars(Characters c) const;
  // For a character value read from the save: a value outside the roster logs a warning and gives
  // Civilian's record (or nullptr when even that is missing).
  CharacterVars* VarsForSavedValue(int value);

  void SetCollectionSetList(const CollectionBonusSource* source) { collectionSource_ = source; }
  const CollectionBonusSource* CollectionSetList() const { return collectionSource_; }
  // 0 until the collections exist.
  int GetCollectionUnlockBonus(Characters character) const;
  // 1 until the collections exist.
  int GetCollectionUpgradeBonusMultiplier(Characters character) const;

  // Members of charactersList whose saved store status is AVAILABLE.
  int NumCharactersUnlocked() const;

  // The data-loaded handler: applies the "EnabledOverrides" rule to the saved list.
  void OnSaveDataLoaded();
  // The rule itself: each name that equals a member's name exactly switches that record on.
  // Nothing is switched off.
  void ApplyEnabledOverrides(const std::vector<std::string>& names);

  // Reads the authored record (see assets/characters.json). Never throws: a wrong field keeps its
  // default with an error naming the record and the field, and the roster always ends with one record
  // per member in enumeration order (missing ones default, with an error). `source` names the file in
  // log lines.
  static CharactersDataObject FromJson(const nlohmann::ordered_json& j,
                                       std::string_view source = "characters");
  // The shipped roster "characters" (shared by identity); a missing or unreadable file gives a roster
  // of default records, with an error logged, so the game still starts.
  static CharactersDataObject* Load();

 private:
  // One default record per member, for a roster file that cannot be read at all.
  static CharactersDataObject Defaults();

  std::map<Characters, CharacterVars*> charactersDict_;
  const CollectionBonusSource* collectionSource_ = nullptr;
  // Lets a data-loaded subscription tell that this roster is gone (never copied).
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

void from_json(const nlohmann::ordered_json& j, CharactersDataObject& out);

}  // namespace shamble

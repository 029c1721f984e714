/*
 * Builds the character roster from JSON or from defaults, and applies what the save says about it.
 * FromJson and Defaults both lay the records out in enum order, and Vars relies on that by using
 * the enum value as the index. Initialize then builds the dictionary of pointers into
 * characterVarsList and subscribes to the save manager, whose data-loaded event leads to
 * ApplyEnabledOverrides. Changing the size of characterVarsList after Initialize can leave the
 * dictionary's pointers dangling.
 */
#include "foundation/roster/characters_data_object.h"

#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

// ---- save access (the save manager's typed lists) ----

// The saved list with no default: nothing when the key is not registered.
std::optional<std::vector<std::string>> SavedStringList(const char* key) {
  // A null default lets an unregistered key be told apart from a registered but empty list. The
  // caller receives its own copy of the strings.
  SaveManager* save = SaveManager::Instance();
  if (!save) return std::nullopt;
  StringList list = save->GetStringListSaveData(key, nullptr);
  if (!list) return std::nullopt;
  return *list;
}

// Field STORE_STATUS of the character's saved list, default 0.
int SavedStoreStatus(Characters c) {
  SaveManager* save = SaveManager::Instance();
  if (!save) return 0;
  return save->GetListFieldSaveData(CharacterName(c), static_cast<int>(CharacterSaveList::STORE_STATUS), 0);
}

// ---- reading the authored record ----

std::optional<SpecialZombieTypes> ParseSpecial(std::string_view s) {
  return ParseSpecialZombieType(s);
}

// The "character" field is not read here: FromJson has already taken it from the same reader to
// choose the slot.
void ReadVars(RecordReader& r, CharacterVars& v) {
  r.WarnUnknownFieldsAtEnd();
  r.Read("bodyTemplate", v.bodyTemplate);
  r.Read("icon", v.icon);
  r.Read("enabled", v.enabled);
  r.ReadEnumList<SpecialZombieTypes>("specialAttributes", v.specialAttributes, ParseSpecial);
  r.Read("overrideZombieVars", v.overrideZombieVars);
  r.Read("initialSpeed", v.initialSpeed);
  r.Read("maxSpeed", v.maxSpeed);
  r.Read("partyPointsWhenLocked", v.partyPointsWhenLocked);
  r.Read("overrideHumanVars", v.overrideHumanVars);
  r.Read("humanSpeed", v.humanSpeed);
  r.Read("speedDelta", v.speedDelta);
  r.Read("panicSpeedMultiplier", v.panicSpeedMultiplier);
  r.Read("getTiredTime", v.getTiredTime);
  r.Read("tiredCooldown", v.tiredCooldown);
  r.Read("shootRange", v.shootRange);
  r.Read("shootCooldown", v.shootCooldown);
  r.Read("waitBeforeShoot", v.waitBeforeShoot);
  r.Read("aimTime", v.aimTime);
  r.Read("zombieShootCooldown", v.zombieShootCooldown);
  r.Read("zombieShootRange", v.zombieShootRange);
  r.Read("limboDuration", v.limboDuration);
  r.Read("partyPointsBonus", v.partyPointsBonus);
  r.Read("extraInfo", v.extraInfo);
}

}  // namespace

// Goes through the assignment operator because a memberwise copy would leave charactersDict_
// pointing into the other object's list.
CharactersDataObject::CharactersDataObject(const CharactersDataObject& other) {
  *this = other;
}

// Pointers are rebased by index: one to entry 3 of the other list becomes one to entry 3 of this
// list. That is why characterVarsList is copied before the dictionary is rebuilt. Neither alive_
// nor the save subscription is carried over, so a copy hears of loaded data only after its own
// Initialize.
CharactersDataObject& CharactersDataObject::operator=(const CharactersDataObject& other) {
  // Without this check, assigning an object to itself would clear the dictionary and then loop
  // over nothing.
  if (this == &other) return *this;
  initialHumansAmount = other.initialHumansAmount;
  maxLevels = other.maxLevels;
  collectionSetList = other.collectionSetList;
  charactersList = other.charactersList;
  characterVarsList = other.characterVarsList;
  collectionSource_ = other.collectionSource_;
  charactersDict_.clear();
  for (const auto& [kind, vars] : other.charactersDict_)
    charactersDict_[kind] = &characterVarsList[vars - other.characterVarsList.data()];
  return *this;
}

CharactersDataObject CharactersDataObject::Defaults() {
  CharactersDataObject out;
  for (int i = 0; i < kCharacterCount; ++i) {
    out.charactersList.push_back(static_cast<Characters>(i));
    out.characterVarsList.emplace_back();
  }
  return out;
}

void CharactersDataObject::Initialize() {
  charactersDict_.clear();
  // Pairs the lists only up to the shorter one, so an entry without a partner gets no place in the
  // dictionary.
  const std::size_t n = std::min(charactersList.size(), characterVarsList.size());
  for (std::size_t i = 0; i < n; ++i) charactersDict_[charactersList[i]] = &characterVarsList[i];
  // Each Initialize subscribes once more; applying the overrides twice gives the same result.
  std::weak_ptr<int> alive = alive_;
  // The handler captures a raw `this`, so it tests the weak token first and does nothing once
  // alive_ has been released.
  SaveManager::onDataLoaded.Add(
      [this, alive] {
        if (!alive.expired()) OnSaveDataLoaded();
      },
      this);
}

// Indexes the list directly rather than through charactersDict_, so it works before Initialize,
// provided the list is in enum order. Gives null for a value outside the list.
CharacterVars* CharactersDataObject::Vars(Characters c) {
  const int v = static_cast<int>(c);
  return v >= 0 && v < static_cast<int>(characterVarsList.size()) ? &characterVarsList[v] : nullptr;
}

const CharacterVars* CharactersDataObject::Vars(Characters c) const {
  // The cast only reuses the lookup above, which changes nothing; the result is const again on
  // return.
  return const_cast<CharactersDataObject*>(this)->Vars(c);
}

// The value must fit both the roster and the list. A saved 60 fails the first test, since the
// roster ends at 51, and gives Civilian with a warning. The result is null only when the list is
// empty.
CharacterVars* CharactersDataObject::VarsForSavedValue(int value) {
  if (IsValidCharacter(value) && value < static_cast<int>(characterVarsList.size()))
    return &characterVarsList[value];
  engine::Log::Warning("Unknown character " + std::to_string(value) + " in the save; using Civilian");
  return Vars(Characters::Civilian);
}

int CharactersDataObject::GetCollectionUnlockBonus(Characters character) const {
  return collectionSource_ ? collectionSource_->GetCollectionUnlockBonus(character) : 0;
}

int CharactersDataObject::GetCollectionUpgradeBonusMultiplier(Characters character) const {
  // Falls back to 1, not 0 as for the unlock bonus, because a multiplier of 1 leaves an amount
  // unchanged.
  return collectionSource_ ? collectionSource_->GetCollectionUpgradeBonusMultiplier(character) : 1;
}

// Reads the save again for each character on every call, so the count follows purchases without a
// cached total to keep up to date.
int CharactersDataObject::NumCharactersUnlocked() const {
  int count = 0;
  for (Characters c : charactersList)
    if (SavedStoreStatus(c) == static_cast<int>(ZombieStatus::AVAILABLE)) ++count;
  return count;
}

void CharactersDataObject::OnSaveDataLoaded() {
  if (auto names = SavedStringList(kEnabledOverridesKey)) ApplyEnabledOverrides(*names);
}

// Only raises the flag: a character that is not named keeps its authored value, so an override
// cannot switch one off.
void CharactersDataObject::ApplyEnabledOverrides(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    auto c = ParseCharacter(name);
    if (!c) continue;  // a name of no member changes nothing
    if (CharacterVars* v = Vars(*c)) v->enabled = true;
  }
}

// Works in two passes: records are first sorted into slots by character, then the slots are
// written out in enum order. A bad record is reported or skipped on its own and does not stop the
// rest from loading.
CharactersDataObject CharactersDataObject::FromJson(const nlohmann::ordered_json& j,
                                                    std::string_view source) {
  CharactersDataObject out;
  const std::string file(source);
  RecordReader top(file, j);
  top.WarnUnknownFieldsAtEnd();
  top.Read("initialHumansAmount", out.initialHumansAmount);
  top.Read("maxLevels", out.maxLevels);
  top.Read("collectionSetList", out.collectionSetList);

  // Each record names its character and takes that member's place, so the lists are always in
  // enumeration order whatever order the file lists them in.
  std::vector<std::optional<CharacterVars>> slots(kCharacterCount);
  if (const auto* list = top.Array("characterVarsList")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& rec = (*list)[i];
      std::string where = file + ": characterVarsList[" + std::to_string(i) + "]";
      RecordReader r(where, rec);
      // Skips an entry that is not an object before any field is asked of it.
      if (!r.isObject()) continue;
      std::string name;
      if (!r.Read("character", name)) {
        r.Fail("character", "missing; the record is skipped");
        continue;
      }
      auto c = ParseCharacter(name);
      if (!c) {
        r.Fail("character", "\"" + name + "\" is not a character; the record is skipped");
        continue;
      }
      const int idx = static_cast<int>(*c);
      // The first record of a character wins. With two "Cop" records, slot 3 keeps the earlier one
      // and the later is reported.
      if (slots[idx]) {
        r.Fail("character", "\"" + name + "\" appears twice; the later record is skipped");
        continue;
      }
      // From here on, messages from this reader can give the character's name as well as the list
      // index.
      r.Rename(where + " (" + name + ")");
      CharacterVars v;
      ReadVars(r, v);
      slots[idx] = std::move(v);
    }
  } else {
    top.Fail("characterVarsList", "missing");
  }

  std::string missing;
  for (int i = 0; i < kCharacterCount; ++i) {
    // Both lists grow by one entry per pass, filled slot or not, so they end with 52 entries each
    // and position equals enum value.
    out.charactersList.push_back(static_cast<Characters>(i));
    if (!slots[i])
      missing += std::string(missing.empty() ? "" : ", ") + CharacterName(static_cast<Characters>(i));
    out.characterVarsList.push_back(slots[i] ? std::move(*slots[i]) : CharacterVars{});
  }
  // One error names all the gaps together. When the whole array is absent, this lists all 52
  // characters in addition to the "missing" report above.
  if (!missing.empty())
    engine::Log::Error(file + ": no record for " + missing + "; those characters use default values");
  return out;
}

// The hook nlohmann::json finds by argument type when it converts to this class. It has no path to
// pass on, so messages use the fixed file name.
void from_json(const nlohmann::ordered_json& j, CharactersDataObject& out) {
  out = CharactersDataObject::FromJson(j, "characters.json");
}

CharactersDataObject* CharactersDataObject::Load() {
  if (auto* roster = engine::Resources::Load<CharactersDataObject>("characters")) return roster;
  engine::Log::Error("characters.json could not be read; every character uses default values");
  // Stores the defaults under the same resource name and returns that stored object, so a failed
  // read still gives the caller a full roster.
  return engine::Resources::Put<CharactersDataObject>("characters", Defaults());
}

}  // namespace shamble

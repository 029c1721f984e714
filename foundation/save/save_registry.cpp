/*
 * Keeps the save's values in memory by key and value type. The templates at the top do the work of
 * updating, reading and changing list elements, and the public methods pick the map for their type
 * and pass the call on. Registering goes through Register in the header, which adds the key and,
 * for a new one, has CheckKeyUnique look for it in the other maps. An update or read looks only in
 * the map of its own type, so a key has to be registered there first. Increments are built from a
 * read followed by an update.
 */
#include "foundation/save/save_registry.h"

#include "engine/core/log.h"

namespace shamble {

namespace {

// Find gives a pointer to the stored value, so one lookup serves both the test and the write. A
// missing key is dropped without a log, and no key is ever added here.
template <class V>
void Update(SaveMap<V>& map, const std::string& key, V value) {
  if (V* stored = map.Find(key)) *stored = std::move(value);
}

// Returns a copy. For the list maps that is a copy of the shared pointer, so the caller gets the
// registry's own list. Only the key's presence is tested: a key registered with a null list gives
// null, not the default.
template <class V>
V Read(const SaveMap<V>& map, std::string_view key, V defaultValue) {
  const V* stored = map.Find(key);
  return stored ? *stored : defaultValue;
}

template <class T, class L>
T ReadElement(const SaveMap<L>& map, const std::string& key, int index, T defaultValue) {
  const L* list = map.Find(key);
  // A null list counts as having no elements. With three elements, index 2 reads the last one,
  // while 3 and -1 both give the default.
  if (!list || !*list || index < 0 || static_cast<std::size_t>(index) >= (*list)->size()) return defaultValue;
  return (**list)[static_cast<std::size_t>(index)];
}

// Changes the vector in place, so every holder of the same list sees it, and an append may
// invalidate references into its elements. With length 3, index 1 replaces, 3 appends and makes
// the length 4, and 5 or -1 is logged.
template <class T, class L>
void WriteElement(SaveMap<L>& map, const std::string& key, int index, T value) {
  L* list = map.Find(key);
  // A missing key or a null list ends here without a log; the error below is for bad indexes only.
  if (!list || !*list) return;
  auto& elements = **list;
  if (index >= 0 && static_cast<std::size_t>(index) < elements.size()) {
    elements[static_cast<std::size_t>(index)] = std::move(value);
  } else if (index >= 0 && static_cast<std::size_t>(index) == elements.size()) {
    elements.push_back(std::move(value));
  } else {
    engine::Log::Error("[SaveManager] SetListFieldSaveData: index " + std::to_string(index) +
                       " is out of range for \"" + key + "\" (length " + std::to_string(elements.size()) +
                       ")");
  }
}

}  // namespace

// The keys go along with the values, so updates are dropped again until each key is registered
// anew. List objects that a caller still holds live on outside the registry.
void SaveRegistry::ClearAll() {
  intValues.Clear();
  floatValues.Clear();
  longValues.Clear();
  boolValues.Clear();
  stringValues.Clear();
  listIntValues.Clear();
  listLongValues.Clear();
  listStringValues.Clear();
}

// Only reports: the key stays in both maps. Register calls this just when Put added the key, so
// later sets of the same key cost no extra lookups and do not repeat the error.
void SaveRegistry::CheckKeyUnique(const std::string& key, const void* addedTo) const {
  int maps = 0;
  auto count = [&](const auto& map) {
    // The map just added to holds the key by now and has to be skipped. The maps differ in type,
    // so they are told apart by address.
    if (static_cast<const void*>(&map) != addedTo && map.Contains(key)) ++maps;
  };
  count(intValues);
  count(floatValues);
  count(longValues);
  count(boolValues);
  count(stringValues);
  count(listIntValues);
  count(listLongValues);
  count(listStringValues);
  if (maps > 0)
    engine::Log::Error("[SaveManager] The key \"" + key +
                       "\" is registered for two value types; the save file can keep only one of them");
}

void SaveRegistry::ForceSetSaveData(const std::string& key, std::int32_t value) {
  Register(intValues, key, value);
}
void SaveRegistry::ForceSetSaveData(const std::string& key, float value) {
  Register(floatValues, key, value);
}
void SaveRegistry::ForceSetSaveData(const std::string& key, bool value) {
  Register(boolValues, key, value);
}
void SaveRegistry::ForceSetSaveData(const std::string& key, const std::string& value) {
  Register(stringValues, key, value);
}
// A 64-bit integer passed to ForceSetSaveData would be ambiguous between the int, float and bool
// overloads and would not compile, so this type needs a name of its own.
void SaveRegistry::ForceSetSaveDataLong(const std::string& key, std::int64_t value) {
  Register(longValues, key, value);
}
// A null list is accepted and registers the key, but element reads then give the default and
// element writes do nothing until a real list is set.
void SaveRegistry::ForceSetListSaveData(const std::string& key, IntList list) {
  Register(listIntValues, key, std::move(list));
}
void SaveRegistry::ForceSetListSaveData(const std::string& key, LongList list) {
  Register(listLongValues, key, std::move(list));
}
void SaveRegistry::ForceSetListSaveData(const std::string& key, StringList list) {
  Register(listStringValues, key, std::move(list));
}

void SaveRegistry::SetSaveData(const std::string& key, std::int32_t value) {
  Update(intValues, key, value);
}
void SaveRegistry::SetFloatSaveData(const std::string& key, float value) {
  Update(floatValues, key, value);
}
void SaveRegistry::SetLongSaveData(const std::string& key, std::int64_t value) {
  Update(longValues, key, value);
}
void SaveRegistry::SetBoolSaveData(const std::string& key, bool value) {
  Update(boolValues, key, value);
}
void SaveRegistry::SetStringSaveData(const std::string& key, const std::string& value) {
  Update(stringValues, key, value);
}
void SaveRegistry::SetListSaveData(const std::string& key, IntList list) {
  Update(listIntValues, key, std::move(list));
}
void SaveRegistry::SetListSaveData(const std::string& key, LongList list) {
  Update(listLongValues, key, std::move(list));
}
void SaveRegistry::SetListSaveData(const std::string& key, StringList list) {
  Update(listStringValues, key, std::move(list));
}

std::int32_t SaveRegistry::GetIntSaveData(std::string_view key, std::int32_t defaultValue) const {
  return Read(intValues, key, defaultValue);
}
float SaveRegistry::GetFloatSaveData(const std::string& key, float defaultValue) const {
  return Read(floatValues, key, defaultValue);
}
std::int64_t SaveRegistry::GetLongSaveData(const std::string& key, std::int64_t defaultValue) const {
  return Read(longValues, key, defaultValue);
}
bool SaveRegistry::GetBoolSaveData(const std::string& key, bool defaultValue) const {
  return Read(boolValues, key, defaultValue);
}
std::string SaveRegistry::GetStringSaveData(const std::string& key, const std::string& defaultValue) const {
  return Read(stringValues, key, defaultValue);
}
// When the key is missing, the caller gets its own default list back; changes to that list do not
// reach the registry.
IntList SaveRegistry::GetListSaveData(const std::string& key, IntList defaultValue) const {
  return Read(listIntValues, key, std::move(defaultValue));
}
LongList SaveRegistry::GetLongListSaveData(const std::string& key, LongList defaultValue) const {
  return Read(listLongValues, key, std::move(defaultValue));
}
StringList SaveRegistry::GetStringListSaveData(const std::string& key, StringList defaultValue) const {
  return Read(listStringValues, key, std::move(defaultValue));
}

std::int32_t SaveRegistry::GetListFieldSaveData(const std::string& key, int index,
                                                std::int32_t defaultValue) const {
  return ReadElement(listIntValues, key, index, defaultValue);
}
std::int64_t SaveRegistry::GetLongListFieldSaveData(const std::string& key, int index,
                                                    std::int64_t defaultValue) const {
  return ReadElement(listLongValues, key, index, defaultValue);
}
std::string SaveRegistry::GetStringListFieldSaveData(const std::string& key, int index,
                                                     const std::string& defaultValue) const {
  return ReadElement(listStringValues, key, index, defaultValue);
}

// The type of the value selects the map. A plain int looks among the int lists only, so writing to
// a long list takes a std::int64_t argument.
void SaveRegistry::SetListFieldSaveData(const std::string& key, int index, std::int32_t value) {
  WriteElement(listIntValues, key, index, value);
}
void SaveRegistry::SetListFieldSaveData(const std::string& key, int index, std::int64_t value) {
  WriteElement(listLongValues, key, index, value);
}
void SaveRegistry::SetListFieldSaveData(const std::string& key, int index, const std::string& value) {
  WriteElement(listStringValues, key, index, value);
}

// A stored 2147483647 with step 1 becomes -2147483648. On an unregistered key, repeated calls with
// step 5 return 5 each time, because no sum is kept.
std::int32_t SaveRegistry::IncrementIntSaveData(const std::string& key, std::int32_t step) {
  // Wraps like the 32-bit counter it is instead of overflowing.
  auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetIntSaveData(key, 0)) +
                                       static_cast<std::uint32_t>(step));
  SetSaveData(key, sum);
  return sum;
}

// Float precision limits the count: from 16777216 on, adding 1 can leave the sum unchanged.
float SaveRegistry::IncrementFloatSaveData(const std::string& key, float step) {
  float sum = GetFloatSaveData(key, 0.0f) + step;
  SetFloatSaveData(key, sum);
  return sum;
}

}  // namespace shamble

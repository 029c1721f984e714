// The typed key registries of the save: eight ordered maps (int, float, long, bool, text and three
// kinds of list) with the register-or-update, update, read, element and increment operations. A key
// exists only once registered: reads of other keys give the caller's default, updates are dropped.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/save_map.h"

namespace shamble {

// Lists are held by reference: the registry keeps the caller's list object and hands it back, so a
// change made through it shows on the next read and in the next write.
using IntList = std::shared_ptr<std::vector<std::int32_t>>;
using LongList = std::shared_ptr<std::vector<std::int64_t>>;
using StringList = std::shared_ptr<std::vector<std::string>>;

class SaveRegistry {
 public:
  SaveMap<std::int32_t> intValues;
  SaveMap<float> floatValues;
  SaveMap<std::int64_t> longValues;
  SaveMap<bool> boolValues;
  SaveMap<std::string> stringValues;
  SaveMap<IntList> listIntValues;
  SaveMap<LongList> listLongValues;
  SaveMap<StringList> listStringValues;

  // Empties all eight maps.
  void ClearAll();

  // Register-or-update: adds the key to its map when absent, then sets the value.
  void ForceSetSaveData(const std::string& key, std::int32_t value);
  void ForceSetSaveData(const std::string& key, float value);
  void ForceSetSaveData(const std::string& key, bool value);
  void ForceSetSaveData(const std::string& key, const std::string& value);
  void ForceSetSaveData(const std::string& key, const char* value) {
    ForceSetSaveData(key, std::string(value));
  }
  void ForceSetSaveDataLong(const std::string& key, std::int64_t value);
  void ForceSetListSaveData(const std::string& key, IntList list);
  void ForceSetListSaveData(const std::string& key, LongList list);
  void ForceSetListSaveData(const std::string& key, StringList list);

  // Update: sets the value only when the key is registered in that map.
  void SetSaveData(const std::string& key, std::int32_t value);
  void SetFloatSaveData(const std::string& key, float value);
  void SetLongSaveData(const std::string& key, std::int64_t value);
  void SetBoolSaveData(const std::string& key, bool value);
  void SetStringSaveData(const std::string& key, const std::string& value);
  void SetListSaveData(const std::string& key, IntList list);
  void SetListSaveData(const std::string& key, LongList list);
  void SetListSaveData(const std::string& key, StringList list);

  // Read: the stored value, or `defaultValue` when the key is not registered in that map.
  std::int32_t GetIntSaveData(std::string_view key, std::int32_t defaultValue) const;
  float GetFloatSaveData(const std::string& key, float defaultValue) const;
  std::int64_t GetLongSaveData(const std::string& key, std::int64_t defaultValue) const;
  bool GetBoolSaveData(const std::string& key, bool defaultValue) const;
  std::string GetStringSaveData(const std::string& key, const std::string& defaultValue) const;
  IntList GetListSaveData(const std::string& key, IntList defaultValue) const;
  LongList GetLongListSaveData(const std::string& key, LongList defaultValue) const;
  StringList GetStringListSaveData(const std::string& key, StringList defaultValue) const;

  // Read element: the element when the key is registered and 0 <= index < length, else the default.
  std::int32_t GetListFieldSaveData(const std::string& key, int index, std::int32_t defaultValue) const;
  std::int64_t GetLongListFieldSaveData(const std::string& key, int index, std::int64_t defaultValue) const;
  std::string GetStringListFieldSaveData(const std::string& key, int index,
                                         const std::string& defaultValue) const;

  // Write element (registered key only): index < length replaces, index == length appends; any other
  // index is refused with an error log and nothing changes.
  void SetListFieldSaveData(const std::string& key, int index, std::int32_t value);
  void SetListFieldSaveData(const std::string& key, int index, std::int64_t value);
  void SetListFieldSaveData(const std::string& key, int index, const std::string& value);
  void SetListFieldSaveData(const std::string& key, int index, const char* value) {
    SetListFieldSaveData(key, index, std::string(value));
  }

  // Reads with default 0, adds the step, stores the sum with the update operation (an unregistered
  // key stays unregistered) and returns the sum in every case.
  std::int32_t IncrementIntSaveData(const std::string& key, std::int32_t step);
  float IncrementFloatSaveData(const std::string& key, float step);

 private:
  template <class V>
  void Register(SaveMap<V>& map, const std::string& key, V value) {
    if (map.Put(key, std::move(value))) CheckKeyUnique(key, &map);
  }
  // Logs an error when a newly added key already names a value in another map: the file holds
  // every key once per group, so one of the two would be misread.
  void CheckKeyUnique(const std::string& key, const void* addedTo) const;
};

}  // namespace shamble

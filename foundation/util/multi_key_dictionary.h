// A dictionary with two keys: from K1 to dictionaries from K2 to V. Reading a new first key creates
// its (empty) inner dictionary.
#pragma once
#include <map>

namespace shamble {

template <class K1, class K2, class V>
class MultiKeyDictionary {
 public:
  using Inner = std::map<K2, V>;

  // The inner dictionary for the key, created empty and stored when there is none.
  Inner& operator[](const K1& key) { return map_[key]; }
  // True when an inner dictionary exists for key1 and holds key2; creates nothing.
  bool ContainsKey(const K1& key1, const K2& key2) const {
    auto it = map_.find(key1);
    return it != map_.end() && it->second.count(key2) > 0;
  }
  bool ContainsKey(const K1& key1) const { return map_.count(key1) > 0; }
  bool Remove(const K1& key1) { return map_.erase(key1) > 0; }
  void Clear() { map_.clear(); }
  std::size_t Count() const { return map_.size(); }

  auto begin() { return map_.begin(); }
  auto end() { return map_.end(); }
  auto begin() const { return map_.begin(); }
  auto end() const { return map_.end(); }

 private:
  std::map<K1, Inner> map_;
};

}  // namespace shamble

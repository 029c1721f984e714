// A process-wide list of the bodies in some state (zombie-tagged, panicking), where each member keeps
// its own place, so that joining and leaving cost the same however long the list is.
#pragma once

#include <cstddef>
#include <vector>

namespace shamble {

template <class T>
class SlotList {
 public:
  // `slot` is the member where each item keeps its place (-1: not in the list).
  SlotList(int T::*slot, std::size_t room) : slot_(slot) { items_.reserve(room); }

  const std::vector<T*>& items() const { return items_; }

  void Set(T* item, bool in) {
    int& place = item->*slot_;
    if (in && place < 0) {
      place = static_cast<int>(items_.size());
      items_.push_back(item);
    } else if (!in && place >= 0) {
      items_[place] = items_.back();
      items_[place]->*slot_ = place;
      items_.pop_back();
      place = -1;
    }
  }

 private:
  int T::*slot_;
  std::vector<T*> items_;
};

}  // namespace shamble

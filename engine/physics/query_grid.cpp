/*
 * Rebuilds the grid's index-linked chains: Rehash rethreads the entries in place over new buckets,
 * while Compact copies them in chain order, so their indices can change.
 */
#include "engine/physics/query_grid.h"

#include <bit>

namespace engine {

QueryGrid::QueryGrid() {
  Rehash(1024);
}

void QueryGrid::Reserve(std::size_t entries) {
  entries_.reserve(entries);
  scratch_.reserve(entries);
}

void QueryGrid::Rehash(std::size_t buckets) {
  heads_.assign(buckets, -1);
  // 1024 buckets are 64 blocks, so the shift is 26 and BucketOf keeps 6 bits; the count must be a
  // power of two above 16.
  blockShift_ = 32 - std::countr_zero(buckets / 16);
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    Entry& e = entries_[i];
    // Its next belongs to the free list.
    if (e.item < 0) continue;
    int b = BucketOf(e.cx, e.cz);
    e.next = heads_[b];
    heads_[b] = i;
  }
}

void QueryGrid::Renumber(int cx0, int cz0, int cx1, int cz1, int from, int to) {
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cz = cz0; cz <= cz1; ++cz)
      for (int i = heads_[BucketOf(cx, cz)]; i >= 0; i = entries_[i].next) {
        Entry& e = entries_[i];
        if (e.item == from && e.cx == cx && e.cz == cz) e.item = to;
      }
}

void QueryGrid::Compact() {
  // Keeps the room Reserve made across the swap.
  if (scratch_.capacity() < entries_.capacity()) scratch_.reserve(entries_.capacity());
  scratch_.clear();
  for (int& head : heads_) {
    int prev = -1;
    for (int k = head; k >= 0; k = entries_[k].next) {
      int n = static_cast<int>(scratch_.size());
      scratch_.push_back(entries_[k]);
      if (prev < 0)
        head = n;
      else
        scratch_[prev].next = n;
      prev = n;
    }
    if (prev >= 0) scratch_[prev].next = -1;
  }
  entries_.swap(scratch_);
  // Free entries sit in no chain, so none were copied.
  free_ = -1;
  linked_ = 0;
}

}  // namespace engine

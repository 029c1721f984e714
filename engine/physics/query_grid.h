// The physics world's cell store (not for game code): which items (colliders, by their place in the
// registry) cover which ground cells, with each item's bounds on the ground plane at hand. Cells are
// kept in chains per hash bucket; neighbouring cells fall in neighbouring buckets, and the storage is
// now and then laid out again in bucket order, so that a walk over nearby cells reads nearby memory.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/physics_shapes.h"

namespace engine {

class QueryGrid {
 public:
  // Cells are this many units square on the ground plane (x, z).
  static constexpr float kCellSize = 2.0f;
  static int CellOf(double v) {
    double q = std::floor(v / kCellSize);
    return static_cast<int>(std::clamp(q, -1.0e6, 1.0e6));
  }

  // Half a cache line each, so a cell's walk reads few lines.
  struct Entry {
    int cx, cz;
    int next;
    int item;  // -1: free
    // The item's bounds on the ground plane, so a search looks at the item only when they meet.
    float x0, z0, x1, z1;
    bool Meets(const Aabb& b) const {
      return x0 <= b.max.x && b.min.x <= x1 && z0 <= b.max.z && b.min.z <= z1;
    }
  };
  static_assert(sizeof(Entry) == 32);

  QueryGrid();
  // Room for this many entries, so that linking up to it grows nothing.
  void Reserve(std::size_t entries);

  void Link(int cx, int cz, int item, const Aabb& bounds);
  void Unlink(int cx, int cz, int item);
  // Every cell of the rectangle: the item's entry takes `bounds`.
  void Refresh(int cx0, int cz0, int cx1, int cz1, int item, const Aabb& bounds);
  // Every cell of the rectangle: the item's entry names it by `to` from now on.
  void Renumber(int cx0, int cz0, int cx1, int cz1, int from, int to);
  // Lays the entries out again bucket by bucket (what links and unlinks scattered comes together).
  void Compact();
  // The same once an eighth of the entries or more were linked since the last time.
  void CompactWhenScattered() {
    if (linked_ * 8 > used_) Compact();
  }

  // Asks memory, a little ahead of a walk over a cell, for what the walk will read first: the chain
  // head, then, once that is at hand, the entry it leads to.
  void PrefetchHead(int cx, int cz) const { __builtin_prefetch(&heads_[BucketOf(cx, cz)]); }
  void PrefetchFirstEntry(int cx, int cz) const {
    if (int i = heads_[BucketOf(cx, cz)]; i >= 0) __builtin_prefetch(&entries_[i]);
  }

  // Calls fn(entry) for every entry of cell (cx, cz).
  template <class F>
  void ForEachIn(int cx, int cz, F&& fn) const {
    for (int i = heads_[BucketOf(cx, cz)]; i >= 0; i = entries_[i].next) {
      const Entry& e = entries_[i];
      if (e.cx == cx && e.cz == cz) fn(e);
    }
  }

 private:
  int BucketOf(int cx, int cz) const {
    // Blocks of 4 x 4 cells take 16 buckets in a row; a block's place is the top bits of its
    // numbers' product with the golden ratio.
    std::uint32_t key =
        static_cast<std::uint32_t>(cx >> 2) * 0x85EBCA77u ^ static_cast<std::uint32_t>(cz >> 2);
    std::uint32_t block = (key * 0x9E3779B1u) >> blockShift_;
    return static_cast<int>(block << 4 | static_cast<std::uint32_t>(cx & 3) << 2 |
                            static_cast<std::uint32_t>(cz & 3));
  }
  void Rehash(std::size_t buckets);

  std::vector<Entry> entries_, scratch_;
  std::vector<int> heads_;
  int blockShift_ = 32;  // 32 - log2 of the blocks' count (heads_.size() / 16)
  int free_ = -1;
  std::size_t used_ = 0;
  std::size_t linked_ = 0;  // links since the entries were last laid out
};

inline void QueryGrid::Link(int cx, int cz, int item, const Aabb& bounds) {
  if (used_ >= heads_.size()) {  // chains stay short
    Rehash(heads_.size() * 2);
    Compact();
  }
  int i;
  if (free_ >= 0) {
    i = free_;
    free_ = entries_[i].next;
  } else {
    i = static_cast<int>(entries_.size());
    entries_.push_back({});
  }
  int b = BucketOf(cx, cz);
  entries_[i] = {cx, cz, heads_[b], item, bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z};
  heads_[b] = i;
  ++used_;
  ++linked_;
}

inline void QueryGrid::Unlink(int cx, int cz, int item) {
  for (int* link = &heads_[BucketOf(cx, cz)]; *link >= 0; link = &entries_[*link].next) {
    Entry& e = entries_[*link];
    if (e.item != item || e.cx != cx || e.cz != cz) continue;
    int i = *link;
    *link = e.next;
    e.item = -1;
    e.next = free_;
    free_ = i;
    --used_;
    return;
  }
}

inline void QueryGrid::Refresh(int cx0, int cz0, int cx1, int cz1, int item, const Aabb& bounds) {
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cz = cz0; cz <= cz1; ++cz)
      for (int i = heads_[BucketOf(cx, cz)]; i >= 0; i = entries_[i].next) {
        Entry& e = entries_[i];
        if (e.item == item && e.cx == cx && e.cz == cz) {
          e.x0 = bounds.min.x, e.z0 = bounds.min.z, e.x1 = bounds.max.x, e.z1 = bounds.max.z;
          break;
        }
      }
}

}  // namespace engine

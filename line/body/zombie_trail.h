// A head zombie's trail: up to 2000 recorded positions, newest first, kept in a ring so that adding
// the newest entry costs the same whatever the length. The storage is made once (when the body is
// built, or on first use) and kept.
#pragma once
#include <cmath>
#include <memory>

#include "engine/core/math.h"

namespace shamble {

class ZombieTrail {
 public:
  static constexpr int kCapacity = 2000;

  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Entry i, 0 the newest; i must be below size().
  const engine::Vector3& operator[](int i) const { return data_[Slot(i)]; }
  const engine::Vector3& back() const { return (*this)[size_ - 1]; }
  // The ground-plane walk |dx| + |dz| from entry i to entry i + 1 (i + 1 below size()), worked out once
  // when the later of the two came in.
  float Step(int i) const { return steps_[Slot(i)]; }
  static float Walk(const engine::Vector3& a, const engine::Vector3& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
  }

  // Adds a newest entry; a full trail drops its oldest.
  void PushFront(const engine::Vector3& p);
  // Adds an entry behind the oldest one; ignored when full.
  void PushBack(const engine::Vector3& p);
  // Fills the trail up to its capacity, each new entry `delta` short of the one before it (as many
  // PushBack(back() - delta) would). Nothing on an empty trail.
  void ExtendBack(const engine::Vector3& delta);
  // Drops the n newest entries (all of them when n >= size()).
  void PopFront(int n);
  void Clear() { size_ = 0; }
  // This trail becomes entries [start, end) of `other`, in order (empty when start is past the end).
  void AssignTail(const ZombieTrail& other, int start);
  // The walk along the trail from entry i with `walked` so far: adds Step(i), Step(i + 1), ... in that
  // order until the sum is no longer below `threshold` (the answer is then the entry reached) or the
  // trail's last entry is reached (the answer is then size(), or i + 1 when i is past it already).
  // `walked` receives the sum.
  int WalkUntil(int i, float& walked, float threshold) const;
  // Makes the storage now if it is not there yet (pooled bodies do it when built, so a first bite in
  // play takes nothing from the heap).
  void EnsureStorage();

 private:
  // head_ and i are both below the capacity, so one wrap is enough.
  int Slot(int i) const {
    const int s = head_ + i;
    return s >= kCapacity ? s - kCapacity : s;
  }

  std::unique_ptr<engine::Vector3[]> data_;
  std::unique_ptr<float[]> steps_;  // by slot: Step of the entry in that slot
  int head_ = 0;                    // slot of entry 0
  int size_ = 0;
};

}  // namespace shamble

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
  // Drops the n newest entries (all of them when n >= size()).
  void PopFront(int n);
  void Clear() { size_ = 0; }
  // This trail becomes entries [start, end) of `other`, in order (empty when start is past the end).
  void AssignTail(const ZombieTrail& other, int start);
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

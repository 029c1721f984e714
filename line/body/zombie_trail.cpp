#include "line/body/zombie_trail.h"

namespace shamble {

void ZombieTrail::EnsureStorage() {
  if (!data_) data_ = std::make_unique<engine::Vector3[]>(kCapacity);
  if (!steps_) steps_ = std::make_unique<float[]>(kCapacity);
}

void ZombieTrail::PushFront(const engine::Vector3& p) {
  EnsureStorage();
  head_ = (head_ + kCapacity - 1) % kCapacity;
  data_[head_] = p;
  if (size_ > 0) steps_[head_] = Walk(p, data_[Slot(1)]);
  if (size_ < kCapacity) ++size_;
}

void ZombieTrail::PushBack(const engine::Vector3& p) {
  if (size_ >= kCapacity) return;
  EnsureStorage();
  data_[Slot(size_)] = p;
  if (size_ > 0) steps_[Slot(size_ - 1)] = Walk(data_[Slot(size_ - 1)], p);
  ++size_;
}

void ZombieTrail::PopFront(int n) {
  if (n <= 0) return;
  if (n >= size_) {
    size_ = 0;
    return;
  }
  head_ = Slot(n);
  size_ -= n;
}

void ZombieTrail::AssignTail(const ZombieTrail& other, int start) {
  if (&other == this) {
    PopFront(start);
    return;
  }
  size_ = 0;
  head_ = 0;
  if (start < 0) start = 0;
  if (start >= other.size_) return;
  EnsureStorage();
  for (int i = start; i < other.size_; ++i) {
    data_[size_] = other[i];
    if (size_ > 0) steps_[size_ - 1] = Walk(data_[size_ - 1], data_[size_]);
    ++size_;
  }
}

}  // namespace shamble

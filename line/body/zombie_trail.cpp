#include "line/body/zombie_trail.h"

#include <algorithm>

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

void ZombieTrail::ExtendBack(const engine::Vector3& delta) {
  if (size_ == 0 || size_ >= kCapacity) return;
  int slot = Slot(size_ - 1);
  engine::Vector3 p = data_[slot];
  for (; size_ < kCapacity; ++size_) {
    const engine::Vector3 q = p - delta;
    const int next = slot + 1 == kCapacity ? 0 : slot + 1;
    data_[next] = q;
    steps_[slot] = Walk(p, q);
    p = q;
    slot = next;
  }
}

int ZombieTrail::WalkUntil(int i, float& walked, float threshold) const {
  const int last = size_ - 1;
  float sum = walked;
  // The steps lie in slot order: one run up to the end of the storage, then one from its start.
  while (i < last) {
    const int first = Slot(i);
    const int run = std::min(last - i, kCapacity - first);
    const float* step = steps_.get() + first;
    for (int k = 0; k < run; ++k) {
      sum += step[k];
      if (!(sum < threshold)) {
        walked = sum;
        return i + k + 1;
      }
    }
    i += run;
  }
  walked = sum;
  return i + 1;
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
  // The entries keep their values, so each one's step to the next is the other trail's: both are
  // copied as they lie, in at most two runs of slots.
  const int n = other.size_ - start;
  for (int done = 0; done < n;) {
    const int from = other.Slot(start + done);
    const int run = std::min(n - done, kCapacity - from);
    std::copy_n(other.data_.get() + from, run, data_.get() + done);
    std::copy_n(other.steps_.get() + from, run, steps_.get() + done);
    done += run;
  }
  size_ = n;
}

}  // namespace shamble

// A multicast delegate: listeners called in the order they were added. A delivery calls the list as
// it stood when the delivery began: a listener added meanwhile waits for the next delivery, and one
// removed meanwhile is still called in this one, unless the engine object it was added for is gone.
// Deliveries may nest; after warm-up a delivery allocates nothing.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // Adds a listener; `owner` (optional) lets RemoveAll drop every listener of one subscriber.
  Id Add(Fn fn, const void* owner = nullptr) { return Push(std::move(fn), owner, nullptr); }
  // As above for an engine object: its listener is skipped once the object is destroyed, even when it
  // was not removed (or was removed during a delivery that had already fixed its list).
  Id Add(Fn fn, const Object* owner) { return Push(std::move(fn), owner, owner ? owner->life() : nullptr); }
  void Remove(Id id) {
    Erase([&](const Entry& e) { return e.id == id; });
  }
  void RemoveAll(const void* owner) {
    Erase([&](const Entry& e) { return owner && e.owner == owner; });
  }
  void Clear() {
    Erase([](const Entry&) { return true; });
  }
  // Adds every listener `other` has now (in its order, with its owner) after this event's own: a
  // copy of an object keeps the bindings of the original. One added for an engine object is still
  // skipped once that object is destroyed.
  void AddListenersOf(const Event& other) {
    if (&other == this) return;
    for (const auto& e : other.entries_)
      if (e->removed == kNever && (!e->life || e->life->alive)) Push(e->fn, e->owner, e->life);
  }
  bool Empty() const { return live_ == 0; }
  std::size_t Count() const { return live_; }

  void operator()(Args... args) const { Invoke(args...); }
  void Invoke(Args... args) const {
    // The list of this delivery: every listener added before this moment and not removed before it.
    const std::uint64_t now = ++clock_;
    const std::size_t n = entries_.size();
    Delivering delivering{*this};
    for (std::size_t i = 0; i < n; ++i) {
      // Entries stay where they are (and are not freed) while any delivery runs.
      const Entry& e = *entries_[i];
      if (e.added > now || e.removed < now) continue;
      if (e.life && !e.life->alive) continue;
      if (e.fn) e.fn(args...);
    }
  }

 private:
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
  struct Entry {
    Id id;
    const void* owner;
    Fn fn;
    std::shared_ptr<ObjectLife> life;  // set for an engine object's listener
    std::uint64_t added;
    std::uint64_t removed = kNever;
  };
  // Counts the deliveries under way; the last one to end drops the removed entries.
  struct Delivering {
    const Event& event;
    explicit Delivering(const Event& e) : event(e) { ++event.depth_; }
    ~Delivering() {
      if (--event.depth_ == 0 && event.removedWaiting_) event.Compact();
    }
  };

  Id Push(Fn fn, const void* owner, std::shared_ptr<ObjectLife> life) {
    entries_.push_back(
        std::make_unique<Entry>(Entry{++next_, owner, std::move(fn), std::move(life), ++clock_}));
    ++live_;
    return entries_.back()->id;
  }
  template <class P>
  void Erase(P pred) {
    const std::uint64_t now = ++clock_;
    for (auto& e : entries_)
      if (e->removed == kNever && pred(*e)) {
        e->removed = now;
        --live_;
        removedWaiting_ = true;
      }
    if (depth_ == 0) Compact();
  }
  void Compact() const {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->removed != kNever; }),
        entries_.end());
    removedWaiting_ = false;
  }

  mutable std::vector<std::unique_ptr<Entry>> entries_;
  mutable std::uint64_t clock_ = 0;
  mutable int depth_ = 0;
  mutable bool removedWaiting_ = false;
  std::size_t live_ = 0;
  Id next_ = 0;
};

}  // namespace engine

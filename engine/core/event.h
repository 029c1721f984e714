// A multicast delegate: listeners called in the order they were added, over the list as it stood
// when the call began (adding or removing during a call is safe and takes effect for the next call).
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // Adds a listener; `owner` (optional) lets RemoveAll drop every listener of one subscriber.
  Id Add(Fn fn, const void* owner = nullptr) {
    auto e = std::make_shared<Entry>(Entry{++next_, owner, std::move(fn), true});
    entries_.push_back(e);
    return e->id;
  }
  void Remove(Id id) { Erase([&](const Entry& e) { return e.id == id; }); }
  void RemoveAll(const void* owner) { Erase([&](const Entry& e) { return owner && e.owner == owner; }); }
  void Clear() { Erase([](const Entry&) { return true; }); }
  bool Empty() const { return entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }

  void operator()(Args... args) const { Invoke(args...); }
  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e->live && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    Id id;
    const void* owner;
    Fn fn;
    bool live;
  };
  template <class P>
  void Erase(P pred) {
    for (auto& e : entries_)
      if (pred(*e)) e->live = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->live; }),
                   entries_.end());
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  Id next_ = 0;
};

}  // namespace engine

// The string-keyed event bus through which managers and screens that must not know each other meet:
// triggering a name runs its listeners at once, in the order they started listening.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "foundation/core/singleton.h"

namespace shamble {

// An operation without arguments bound to an object. Two listeners are the same when both the object
// and the operation are the same. A listener bound to an engine object is skipped once that object
// is destroyed.
class EventListener {
 public:
  // obj->method(); the method may be one that C inherits.
  template <class C, class M>
  requires std::is_base_of_v<M, C>
  static EventListener Of(C* obj, void (M::*method)()) {
    EventListener l;
    l.target_ = obj;
    l.type_ = std::type_index(typeid(M));
    static_assert(sizeof(method) <= sizeof(l.operation_), "member function pointer too large");
    std::memcpy(l.operation_.data(), &method, sizeof(method));
    l.call_ = [obj, method] { (obj->*method)(); };
    if constexpr (std::is_base_of_v<engine::Object, C>)
      l.life_ = static_cast<const engine::Object*>(obj)->life();
    return l;
  }
  // A free or static function.
  static EventListener Of(void (*function)());
  // Any callable, identified by its owner and a name the owner chooses.
  static EventListener Named(const void* owner, const std::string& name, std::function<void()> call);

  bool operator==(const EventListener& o) const {
    return target_ == o.target_ && type_ == o.type_ && operation_ == o.operation_ && name_ == o.name_;
  }
  // Runs the operation unless its engine object is gone.
  void Invoke() const;

 private:
  EventListener() : type_(typeid(void)) {}
  const void* target_ = nullptr;
  std::type_index type_;
  std::array<unsigned char, 2 * sizeof(void*)> operation_{};
  std::string name_;
  std::function<void()> call_;
  std::shared_ptr<engine::ObjectLife> life_;
};

class EventManager : public Singleton<EventManager> {
 public:
  // Appends the listener to the event of that name (the same listener may be added more than once).
  static void StartListening(const std::string& eventName, const EventListener& listener);
  // Removes every registration of the listener from that event. Nothing, and quietly, while quitting.
  static void StopListening(const std::string& eventName, const EventListener& listener);
  // Runs the event's listeners, in order, over the list as it stood when the delivery began.
  static void TriggerEvent(const std::string& eventName);

  template <class C, class M>
  static void StartListening(const std::string& eventName, C* obj, void (M::*method)()) {
    StartListening(eventName, EventListener::Of(obj, method));
  }
  template <class C, class M>
  static void StopListening(const std::string& eventName, C* obj, void (M::*method)()) {
    StopListening(eventName, EventListener::Of(obj, method));
  }
  static void StartListening(const std::string& eventName, void (*function)()) {
    StartListening(eventName, EventListener::Of(function));
  }
  static void StopListening(const std::string& eventName, void (*function)()) {
    StopListening(eventName, EventListener::Of(function));
  }

  // Whether the bus holds an entry for the name (entries stay once made) and how many registrations
  // it has; for tests and diagnostics.
  bool HasEvent(const std::string& eventName) const { return eventDictionary.count(eventName) != 0; }
  std::size_t ListenerCount(const std::string& eventName) const;
  // Registrations under every name together (leak checks).
  std::size_t TotalListenerCount() const;
  // Each name with registrations and their count, in name order (diagnostics).
  std::vector<std::pair<std::string, std::size_t>> ListenerCounts() const;

 protected:
  void Init() override;

 private:
  // One named event: its registrations, and the list handed to deliveries, rebuilt after a change.
  struct Event {
    std::vector<EventListener> registrations;
    std::shared_ptr<const std::vector<EventListener>> delivery;
  };
  std::unordered_map<std::string, Event> eventDictionary;
};

}  // namespace shamble

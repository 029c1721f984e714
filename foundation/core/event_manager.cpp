#include "foundation/core/event_manager.h"

#include <algorithm>

namespace shamble {

EventListener EventListener::Of(void (*function)()) {
  EventListener l;
  static_assert(sizeof(function) <= sizeof(l.operation_), "function pointer too large");
  std::memcpy(l.operation_.data(), &function, sizeof(function));
  l.call_ = function;
  return l;
}

EventListener EventListener::Named(const void* owner, const std::string& name, std::function<void()> call) {
  EventListener l;
  l.target_ = owner;
  l.name_ = name;
  l.call_ = std::move(call);
  return l;
}

void EventListener::Invoke() const {
  if (life_ && !life_->alive) return;
  if (call_) call_();
}

void EventManager::Init() {
  Singleton<EventManager>::Init();
  // The name table is made once per bus and lives as long as the bus.
}

std::size_t EventManager::ListenerCount(const std::string& eventName) const {
  auto it = eventDictionary.find(eventName);
  return it == eventDictionary.end() ? 0 : it->second.registrations.size();
}

std::size_t EventManager::TotalListenerCount() const {
  std::size_t n = 0;
  for (const auto& [name, event] : eventDictionary) n += event.registrations.size();
  return n;
}

std::vector<std::pair<std::string, std::size_t>> EventManager::ListenerCounts() const {
  std::vector<std::pair<std::string, std::size_t>> out;
  for (const auto& [name, event] : eventDictionary)
    if (!event.registrations.empty()) out.emplace_back(name, event.registrations.size());
  std::sort(out.begin(), out.end());
  return out;
}

void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
  EventManager* bus = Instance();
  if (!bus) return;
  Event& e = bus->eventDictionary[eventName];
  e.registrations.push_back(listener);
  e.delivery.reset();
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
  // Once the game quits, the bus goes with everything else: the components that stop listening in
  // their destruction step during that teardown have nothing left to stop, and ask for no bus.
  if (Quitting()) return;
  EventManager* bus = Instance();
  if (!bus) return;
  auto it = bus->eventDictionary.find(eventName);
  if (it == bus->eventDictionary.end()) return;
  auto& regs = it->second.registrations;
  auto removed = std::remove(regs.begin(), regs.end(), listener);
  if (removed == regs.end()) return;
  regs.erase(removed, regs.end());
  it->second.delivery.reset();
}

void EventManager::TriggerEvent(const std::string& eventName) {
  EventManager* bus = Instance();
  if (!bus) return;
  auto it = bus->eventDictionary.find(eventName);
  if (it == bus->eventDictionary.end()) return;
  Event& e = it->second;
  if (!e.delivery) e.delivery = std::make_shared<const std::vector<EventListener>>(e.registrations);
  // Held here, so listeners may add, remove, trigger other events or even end the bus meanwhile.
  std::shared_ptr<const std::vector<EventListener>> delivery = e.delivery;
  for (const EventListener& l : *delivery) l.Invoke();
}

}  // namespace shamble

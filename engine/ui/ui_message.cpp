/*
 * Keeps a list of named handlers per receiver and finds them by linear search; UiMessages offers a
 * message to an object's components, or to a whole subtree, and counts the receivers that knew the
 * name.
 */
#include "engine/ui/ui_message.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

void MessageReceiver::OnMessage(std::string name, Handler fn) {
  for (auto& h : handlers_)
    if (h.first == name) {
      // Replacing in place keeps names unique, which lets lookups stop at the first match.
      h.second = std::move(fn);
      return;
    }
  handlers_.emplace_back(std::move(name), std::move(fn));
}

void MessageReceiver::OnMessage(std::string name, std::function<void()> fn) {
  // The explicit Handler selects the other overload; the wrapper drops the float.
  OnMessage(std::move(name), Handler([fn = std::move(fn)](float) {
              if (fn) fn();
            }));
}

bool MessageReceiver::HandlesMessage(std::string_view name) const {
  for (auto& h : handlers_)
    if (h.first == name) return true;
  return false;
}

bool MessageReceiver::ReceiveMessage(std::string_view name, float argument) {
  for (auto& h : handlers_)
    if (h.first == name) {
      // An empty handler still counts as handled.
      if (h.second) Engine::Guard("message", [&] { h.second(argument); });
      return true;
    }
  return false;
}

int UiMessages::Send(GameObject* obj, std::string_view name, float argument) {
  if (!obj) return 0;
  int ran = 0;
  // Indexing and rereading the size keeps the loop valid if a handler adds components.
  for (size_t i = 0; i < obj->components().size(); ++i) {
    Component* c = obj->components()[i].get();
    if (c->destroyPending()) continue;
    if (auto* r = dynamic_cast<MessageReceiver*>(c))
      if (r->ReceiveMessage(name, argument)) ++ran;
  }
  return ran;
}

int UiMessages::Broadcast(GameObject* obj, std::string_view name, float argument) {
  if (!obj) return 0;
  int ran = Send(obj, name, argument);
  for (int i = 0; i < obj->childCount(); ++i) ran += Broadcast(obj->GetChild(i), name, argument);
  return ran;
}

}  // namespace engine

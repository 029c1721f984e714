// Calling an operation by name on a component ("AddTutorialBrain", "CountdownSetTimer"): a component
// that can take messages derives from MessageReceiver and registers each name once (at creation).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  using Handler = std::function<void(float)>;
  // Registers (or replaces) the operation `name`; the float is the message's argument (0 if none).
  void OnMessage(std::string name, Handler fn);
  void OnMessage(std::string name, std::function<void()> fn);
  // Runs the operation; false when this receiver has none by that name.
  bool ReceiveMessage(std::string_view name, float argument = 0.0f);
  bool HandlesMessage(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, Handler>> handlers_;
};

class UiMessages {
 public:
  // Calls the operation on every component of `obj` that registered it (active or not, like a
  // direct call); no receiver is fine. Returns how many ran.
  static int Send(GameObject* obj, std::string_view name, float argument = 0.0f);
  // The same for `obj` and all its descendants.
  static int Broadcast(GameObject* obj, std::string_view name, float argument = 0.0f);
};

}  // namespace engine

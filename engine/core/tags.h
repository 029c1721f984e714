// Tag names: the built-in ones every game has plus those the game defines at start-up, to check tags
// against, and a validated way to set one.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Tags {
 public:
  // Every defined tag: the built-in ones ("Untagged" first), then the game's in the order defined.
  // Definitions last for the whole process (Engine::Reset keeps them).
  static const std::vector<std::string>& All();
  // Adds one of the game's tags; a tag already defined is kept as it is. False (logged) for an
  // empty name.
  static bool Define(std::string_view tag);
  static bool IsDefined(std::string_view tag);
  // Position of the tag in All() (a small integer to switch on), or -1 when it is not defined.
  static int IndexOf(std::string_view tag);
  // Sets the object's tag when it is defined; otherwise logs an error and leaves the tag unchanged.
  static bool Assign(GameObject& obj, const std::string& tag);
};

}  // namespace engine

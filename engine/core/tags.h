// The game's tag names: a fixed list to check tags against, and a validated way to set one.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Tags {
 public:
  // Every defined tag, "Untagged" first.
  static const std::vector<std::string>& All();
  static bool IsDefined(std::string_view tag);
  // Position of the tag in All() (a small integer to switch on), or -1 when it is not defined.
  static int IndexOf(std::string_view tag);
  // Sets the object's tag when it is defined; otherwise logs an error and leaves the tag unchanged.
  static bool Assign(GameObject& obj, const std::string& tag);
};

}  // namespace engine

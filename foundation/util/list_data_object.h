// An authored record that holds one list of T and nothing else (the collection list builds on it).
#pragma once
#include <nlohmann/json.hpp>
#include <vector>

namespace shamble {

template <class T>
struct ListDataObject {
  std::vector<T> List;
};

// Reads {"List": [...]} (a missing "List" is an empty list); the elements need their own from_json.
template <class T>
void from_json(const nlohmann::ordered_json& j, ListDataObject<T>& out) {
  out.List.clear();
  if (auto it = j.find("List"); it != j.end()) it->get_to(out.List);
}

}  // namespace shamble

// A shared registry of scene objects: configuration records hold the registry, scene objects
// register themselves in it while they are enabled (ReferenceSetter), and code reads them back by
// position or by type.
#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/object.h"

namespace shamble {

class ExternalReference {
 public:
  // Capacity reserved when the list is first made (authored), at most kMostReferences: a registry
  // holds the few objects of one kind in a scene, so a larger number is a typo.
  static constexpr int kMostReferences = 256;
  int numReferences = 0;

  // The registered objects in registration order, made on first use.
  std::vector<engine::Ref<engine::Object>>& References();
  int Count();
  // Appends the object unless it is already listed (or is none).
  void Add(engine::Object* obj);
  // Removes the first occurrence; true when it was listed.
  bool Remove(engine::Object* obj);

  // The object at the index when it is a T (or derives from it), else nullptr. An index outside the
  // list is logged as an error and gives nullptr.
  template <class T>
  T* Get(int index) {
    engine::Object* obj = At(index);
    return obj ? dynamic_cast<T*>(obj) : nullptr;
  }
  // Get<T> of every index in order: an entry of another kind gives nullptr at its position.
  template <class T>
  std::vector<T*> GetAll() {
    std::vector<T*> out;
    const int n = Count();
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(Get<T>(i));
    return out;
  }

 private:
  engine::Object* At(int index);
  bool made_ = false;
  std::vector<engine::Ref<engine::Object>> references_;
};

// Reads the authored {"numReferences": n}; a number outside 0..kMostReferences is refused with an
// error and reserves nothing.
void from_json(const nlohmann::ordered_json& j, ExternalReference& out);

}  // namespace shamble

/*
 * Keeps a list of distinct object references in which every access goes through References, so the
 * capacity is reserved once, before the first entry.
 */
#include "foundation/util/external_reference.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "foundation/util/record_reader.h"

namespace shamble {

std::vector<engine::Ref<engine::Object>>& ExternalReference::References() {
  if (!made_) {
    made_ = true;
    // Changing numReferences after this first call has no effect. The number is only a capacity:
    // the list starts empty and may grow past it.
    references_.reserve(static_cast<size_t>(std::clamp(numReferences, 0, kMostReferences)));
  }
  return references_;
}

int ExternalReference::Count() {
  return static_cast<int>(References().size());
}

void ExternalReference::Add(engine::Object* obj) {
  if (!obj) return;
  auto& refs = References();
  for (auto& r : refs)
    if (r.get() == obj) return;
  refs.emplace_back(obj);
}

bool ExternalReference::Remove(engine::Object* obj) {
  if (!obj) return false;
  auto& refs = References();
  for (auto it = refs.begin(); it != refs.end(); ++it)
    if (it->get() == obj) {
      // Later entries move down one place, so an index held from before may now mean another
      // object.
      refs.erase(it);
      return true;
    }
  return false;
}

engine::Object* ExternalReference::At(int index) {
  auto& refs = References();
  if (index < 0 || index >= static_cast<int>(refs.size())) {
    engine::Log::Error("ExternalReference: index " + std::to_string(index) + " is outside the list of " +
                       std::to_string(refs.size()));
    return nullptr;
  }
  // The index was checked as an int above, so the cast cannot wrap a negative number.
  return refs[static_cast<size_t>(index)].get();
}

void from_json(const nlohmann::ordered_json& j, ExternalReference& out) {
  // Reset first, so a record that is not an object leaves 0 and no earlier value.
  out.numReferences = 0;
  if (!j.is_object()) return;
  RecordReader r("numReferences record", j);
  r.ReadBounded("numReferences", out.numReferences, 0, ExternalReference::kMostReferences);
}

}  // namespace shamble

/*
 * Turns the "colliders" list of the tutorials resource into trigger objects under one holder in
 * the scene. Each entry is checked in full before its object is created, so a rejected one leaves
 * only a log line and the rest are still built. A list that is malformed as a whole stops the work
 * before the holder exists.
 */
#include "app/tutorial_colliders.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "screens/tutorial/tutorial_collider.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;

// Caps both the whole list and the tutorial names within one entry.
constexpr std::size_t kMostColliders = 64;
// The furthest a cell may lie from zero on either axis, in both directions and inclusive.
constexpr int kGridLimit = 100;

// Writes to out only on an exact match; otherwise the caller's value stays. "none" is not an
// accepted name.
bool Instruction(const std::string& name, TutorialInstruction& out) {
  static const std::pair<const char*, TutorialInstruction> names[] = {
      {"swipeLeft", TutorialInstruction::swipeLeft},
      {"swipeRight", TutorialInstruction::swipeRight},
      {"swipeUp", TutorialInstruction::swipeUp},
      {"swipeDown", TutorialInstruction::swipeDown},
      {"tap", TutorialInstruction::tap}};
  for (const auto& [n, i] : names)
    if (name == n) {
      out = i;
      return true;
    }
  return false;
}

}  // namespace

void BuildTutorialColliders() {
  const Json* record = engine::Resources::Json("tutorials");
  // Having no colliders at all is allowed and returns without a log line, unlike a list of the
  // wrong shape.
  if (!record || !record->is_object() || !record->contains("colliders")) return;
  const Json& list = (*record)["colliders"];
  if (!list.is_array() || list.size() > kMostColliders) {
    engine::Log::Error("tutorials.json: \"colliders\" must be a list of at most " +
                       std::to_string(kMostColliders));
    return;
  }
  auto* holder = engine::GameObject::Create("TutorialColliders");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    const std::string where = "tutorials.json: collider " + std::to_string(i);
    TutorialInstruction instruction = TutorialInstruction::none;
    // The order matters: each key and type is tested before its value is read. The negated
    // comparison also rejects a NaN. [100, -3.5] passes, [100.5, 0] doesn't.
    if (!c.is_object() || !c.contains("cell") || !c["cell"].is_array() || c["cell"].size() != 2 ||
        !c["cell"][0].is_number() || !c["cell"][1].is_number() ||
        !(std::fabs(c["cell"][0].get<double>()) <= kGridLimit) ||
        !(std::fabs(c["cell"][1].get<double>()) <= kGridLimit) || !c.contains("instruction") ||
        !c["instruction"].is_string() || !Instruction(c["instruction"].get<std::string>(), instruction)) {
      engine::Log::Error(where + " needs a \"cell\" [x, z] and an \"instruction\"; left out");
      continue;
    }
    // Both remaining fields are optional: absent, they leave an empty list and false.
    std::vector<std::string> during;
    bool ok = true;
    if (c.contains("activeDuringThese")) {
      const Json& d = c["activeDuringThese"];
      ok = d.is_array() && d.size() <= kMostColliders;
      // Stops at the first name that isn't a string, which rejects the entire entry.
      for (std::size_t k = 0; ok && k < d.size(); ++k) {
        ok = d[k].is_string();
        if (ok) during.push_back(d[k].get<std::string>());
      }
    }
    bool unlock = false;
    if (ok && c.contains("unlockInputAfterThis")) {
      ok = c["unlockInputAfterThis"].is_boolean();
      if (ok) unlock = c["unlockInputAfterThis"].get<bool>();
    }
    if (!ok) {
      engine::Log::Error(where +
                         ": \"activeDuringThese\" must list tutorial names and \"unlockInputAfterThis\" be "
                         "true or false; left out");
      continue;
    }
    // The number is the entry's place in the list, matching the log: if entry 1 is left out, the
    // objects are 0, 2 and so on.
    auto* obj = engine::GameObject::Create("TutorialCollider " + std::to_string(i), holder);
    obj->setLayer(engine::LayerMask::NameToLayer("Pickup"));
    // A cell is [x, z] on the ground, so [3, -5] becomes (3, 0, -5).
    obj->transform().setPosition({c["cell"][0].get<float>(), 0.0f, c["cell"][1].get<float>()});
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {1.0f, 2.0f, 1.0f};
    auto* collider = obj->AddComponent<TutorialCollider>();
    collider->activeDuringThese = std::move(during);
    collider->instruction = instruction;
    collider->unlockInputAfterThis = unlock;
  }
}

}  // namespace shamble

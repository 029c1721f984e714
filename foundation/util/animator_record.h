// Animator controllers authored as JSON (assets/animators.json): parameters, layers, states with
// their lengths and speeds, transitions with conditions, and events at points of a state. A
// controller with any fault is logged and left out whole, so no body runs half a state graph.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/presentation/animator.h"

namespace shamble {

struct AnimatorRecord {
  // The controllers read without a fault, by name; each is built once and shared by every animator.
  std::map<std::string, engine::AnimatorControllerPtr> controllers;

  // The named controller, or nullptr.
  engine::AnimatorControllerPtr Find(const std::string& name) const;

  // Reads {"controllers": [...]} forgivingly; `where` names the file in log lines.
  static AnimatorRecord FromJson(const nlohmann::ordered_json& j,
                                 const std::string& where = "animators.json");
  // One controller record; nullptr (with error lines naming each fault) when anything in it is wrong.
  static engine::AnimatorControllerPtr ControllerFromJson(const nlohmann::ordered_json& j,
                                                          const std::string& where);
};

}  // namespace shamble

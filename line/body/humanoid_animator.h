// The animator controller every character body shares, read once from animators.json (the
// controller named "Humanoid"), and the check that it declares every body parameter with its kind.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/presentation/animator.h"

namespace shamble {

class Humanoid;

struct HumanoidAnimator {
  // nullptr when the record is missing or faulty, or lacks a body parameter: bodies then carry no
  // animator at all (every write to it is skipped) and the player's head needs no rise.
  engine::AnimatorControllerPtr controller;

  // Picks "Humanoid" from the whole animators record and checks its parameters (faults logged).
  static HumanoidAnimator FromJson(const nlohmann::ordered_json& j);
  // The shipped record "animators", read once and shared by identity.
  static const HumanoidAnimator* Load();
  // False (with an error line per fault) when `c` lacks one of the body parameters or declares one
  // with another kind than the body writes it with.
  static bool DeclaresBodyParameters(const engine::AnimatorController& c);
  // Gives a body being built (its object still inactive) an animator with the shared controller,
  // on the body's own object; without a controller it gives none.
  static void Attach(Humanoid& body);
};

void from_json(const nlohmann::ordered_json& j, HumanoidAnimator& out);

}  // namespace shamble

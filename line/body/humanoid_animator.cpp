/*
 * Turns the animators record into one shared controller and hands it to character bodies while
 * they are built. Attach asks Load for the shared record. from_json lets the JSON library build
 * that record through FromJson, which looks up the controller and keeps it only if
 * DeclaresBodyParameters accepts it. Each failure on the way is logged and ends in a record whose
 * controller is null, so a body then goes without an animator instead of getting one that lacks a
 * parameter.
 */
#include "line/body/humanoid_animator.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/util/animator_record.h"
#include "line/body/humanoid.h"

namespace shamble {

namespace {

using Type = engine::AnimatorControllerParameterType;

constexpr const char* kControllerName = "Humanoid";

struct BodyParameter {
  const char* name;
  // Without a kind only the type check is dropped; the name must still be declared, as for
  // "GrabbedHuman".
  std::optional<Type> kind;  // none: the game never writes it, any kind will do
};

// How the body and its parts write each parameter (SetBool, SetTrigger, SetFloat).
constexpr BodyParameter kBodyParameters[] = {
    {"IsLimboing", Type::Bool},
    {"HumanPanic", Type::Bool},
    {"ConvertToZombie", Type::Trigger},
    {"ConvertToHuman", Type::Trigger},
    {"DoBoombox", Type::Bool},
    {"ZombieRise", Type::Trigger},
    {"FinishedRising", Type::Bool},
    {"Freeze", Type::Bool},
    {"Shoot", Type::Bool},
    {"IsIdle", Type::Bool},
    {"DoFakeIdle", Type::Bool},
    {"Stun", Type::Trigger},
    {"IsStunned", Type::Bool},
    {"GrabbedHuman", std::nullopt},
    {"IsHuman", Type::Float},
    {"IsTired", Type::Float},
};

const char* KindName(Type t) {
  switch (t) {
    case Type::Float:
      return "Float";
    case Type::Int:
      return "Int";
    case Type::Bool:
      return "Bool";
    case Type::Trigger:
      return "Trigger";
  }
  // Reached only by a value outside the four kinds above.
  return "";
}

}  // namespace

bool HumanoidAnimator::DeclaresBodyParameters(const engine::AnimatorController& c) {
  // A fault clears this flag but does not end the loop, so one pass reports each missing or
  // mistyped parameter.
  bool ok = true;
  for (const BodyParameter& want : kBodyParameters) {
    const engine::AnimatorControllerParameter* found = nullptr;
    // The search does not stop at the first match: if a name is declared twice, the kind of the
    // last declaration is the one checked.
    for (const auto& p : c.parameters)
      if (p.name == want.name) found = &p;
    if (!found) {
      engine::Log::Error(std::string("animators.json: controller \"") + c.name +
                         "\" lacks the body parameter \"" + want.name + "\"");
      ok = false;
    } else if (want.kind && found->type != *want.kind) {
      engine::Log::Error(std::string("animators.json: controller \"") + c.name + "\": parameter \"" +
                         want.name + "\" must be a " + KindName(*want.kind) + ", the body writes it so");
      ok = false;
    }
  }
  return ok;
}

HumanoidAnimator HumanoidAnimator::FromJson(const nlohmann::ordered_json& j) {
  HumanoidAnimator out;
  const AnimatorRecord record = AnimatorRecord::FromJson(j);
  engine::AnimatorControllerPtr c = record.Find(kControllerName);
  if (!c) {
    engine::Log::Error(std::string("animators.json: no usable controller \"") + kControllerName +
                       "\"; character bodies get no animator");
    return out;
  }
  if (!DeclaresBodyParameters(*c)) {
    engine::Log::Error(std::string("animators.json: controller \"") + kControllerName +
                       "\" is left out; character bodies get no animator");
    return out;
  }
  out.controller = std::move(c);
  return out;
}

const HumanoidAnimator* HumanoidAnimator::Load() {
  if (auto* rec = engine::Resources::Load<HumanoidAnimator>("animators")) return rec;
  engine::Log::Error("animators.json could not be read; character bodies get no animator");
  // Storing an empty record under the same name gives Attach a record to read here too; its null
  // controller tells Attach to add nothing.
  return engine::Resources::Put<HumanoidAnimator>("animators", HumanoidAnimator{});
}

void HumanoidAnimator::Attach(Humanoid& body) {
  const HumanoidAnimator* shared = Load();
  if (!shared->controller) return;
  auto* anim = body.gameObject()->AddComponent<engine::Animator>();
  anim->setController(shared->controller);
  body.anim = anim;
}

void from_json(const nlohmann::ordered_json& j, HumanoidAnimator& out) {
  out = HumanoidAnimator::FromJson(j);
}

}  // namespace shamble

#include "menus/posing/zombie_poser.h"

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/presentation/renderer.h"
#include "engine/ui/model_slot.h"
#include "foundation/roster/character_vars.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/utility_functions.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"

namespace shamble {

namespace {

// The body of `character` under `stage` (inactive, so nothing of it has woken yet): the record's body
// template when one is registered under its name, else the body the game builds for the character
// (the shipped roster's "<Name>_Body" bodies are built in code).
Humanoid* MakeBody(Characters character, const CharacterVars& vars, engine::GameObject& stage,
                   const CharactersDataObject* roster, bool human) {
  if (engine::Templates::Exists(vars.bodyTemplate)) {
    engine::GameObject* obj = engine::Templates::Instantiate(vars.bodyTemplate, &stage);
    if (Humanoid* body = obj ? obj->GetComponentInChildren<Humanoid>(true) : nullptr) return body;
    if (obj) engine::Object::DestroyImmediate(obj);
    engine::Log::Warning("[ZombiePoser] The body template \"" + vars.bodyTemplate + "\" of " +
                         CharacterName(character) + " has no body: the game's own body is posed");
  }
  return HumanoidTemplate::Build(character, &stage, roster, human);
}

}  // namespace

void ZombiePoser::Init(Characters character) {
  // The same character's body already in the slot (a banner shown again): it takes the pose again
  // instead of being built anew.
  if (engine::GameObject* same = obj_.get();
      same && posed_ == character && posedHuman_ == human && same->parent() == gameObject()) {
    same->transform().setLocalScale({scale, scale, scale});
    if (auto* animator = same->GetComponentInChildren<engine::Animator>(true)) {
      if (controller && animator->controller() != controller) animator->setController(controller);
      animator->SetInteger("pose", pose);
    }
    return;
  }
  if (engine::GameObject* old = obj_.get()) {
    // Away at once: a second Init in the same frame must not leave two models in the slot.
    old->SetParent(nullptr);
    old->SetActive(false);
    engine::Object::Destroy(old);
  }
  obj_ = engine::Ref<engine::GameObject>();
  const CharactersDataObject* roster =
      characterDataObject ? characterDataObject : CharactersDataObject::Load();
  const auto* dict = roster ? &roster->CharactersDict() : nullptr;
  const auto it = dict ? dict->find(character) : decltype(dict->end()){};
  characterVars_ = dict && it != dict->end() ? it->second : nullptr;
  if (!characterVars_ || characterVars_->bodyTemplate.empty()) {
    engine::Log::Warning(std::string("[ZombiePoser] No model template for ") + CharacterName(character) +
                         ": the slot shows none");
    return;
  }
  // Made under a hidden holder, so that the body is switched off before it ever runs.
  engine::GameObject* holder = engine::GameObject::Create("PoserHolder", gameObject());
  holder->SetActive(false);
  Humanoid* body = MakeBody(character, *characterVars_, *holder, roster, human);
  engine::GameObject* model = body ? body->gameObject() : nullptr;
  if (!model) {
    holder->SetParent(nullptr);
    engine::Object::Destroy(holder);
    engine::Log::Warning(std::string("[ZombiePoser] No model for ") + CharacterName(character) +
                         ": the slot shows none");
    return;
  }
  // Inert: no body, zombie or human behaviour, no physics.
  body->SetInUI(true);
  body->humanPool = nullptr;
  body->setEnabled(false);
  for (engine::Collider* c : model->GetComponentsInChildren<engine::Collider>(true)) c->setEnabled(false);
  Zombie* zombie = model->GetComponentInChildren<Zombie>(true);
  Human* humanPart = model->GetComponentInChildren<Human>(true);
  if (zombie) zombie->setEnabled(false);
  if (humanPart) humanPart->setEnabled(false);
  engine::GameObject* shown =
      human ? (humanPart ? humanPart->model.get() : nullptr) : (zombie ? zombie->model.get() : nullptr);
  engine::GameObject* hidden =
      human ? (zombie ? zombie->model.get() : nullptr) : (humanPart ? humanPart->model.get() : nullptr);
  if (hidden) hidden->SetActive(false);
  if (shown) {
    shown->SetActive(true);
    // A body built in code has no mesh: a plain renderer lets the window draw it as a figure.
    if (shown->GetComponentsInChildren<engine::RendererComponent>(true).empty())
      shown->AddComponent<engine::MeshRenderer>();
  }
  model->SetParent(gameObject(), false);
  holder->SetParent(nullptr);
  engine::Object::Destroy(holder);
  if (auto* slot = GetComponent<engine::ModelSlot>()) slot->Hold(model);
  model->transform().setLocalPosition({0, 0, 0});
  model->transform().setLocalScale({scale, scale, scale});
  UtilityFunctions::SetLayerRecursively(model, engine::LayerMask::NameToLayer("ZombieUI"));
  model->SetActive(true);
  obj_ = engine::Ref<engine::GameObject>(model);
  posed_ = character;
  posedHuman_ = human;
  if (auto* animator = model->GetComponentInChildren<engine::Animator>(true)) {
    if (controller) animator->setController(controller);
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetInteger("pose", pose);
  }
}

}  // namespace shamble

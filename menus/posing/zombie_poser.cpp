#include "menus/posing/zombie_poser.h"

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/model_slot.h"
#include "foundation/roster/character_vars.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/utility_functions.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"

namespace shamble {

void ZombiePoser::Init(Characters character) {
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
  if (!characterVars_ || characterVars_->bodyTemplate.empty() ||
      !engine::Templates::Exists(characterVars_->bodyTemplate)) {
    engine::Log::Warning(std::string("[ZombiePoser] No model template for ") + CharacterName(character) +
                         ": the slot shows none");
    return;
  }
  // Made under a hidden holder, so that the body is switched off before it ever runs.
  engine::GameObject* holder = engine::GameObject::Create("PoserHolder", gameObject());
  holder->SetActive(false);
  engine::GameObject* model = engine::Templates::Instantiate(characterVars_->bodyTemplate, holder);
  if (!model) {
    holder->SetParent(nullptr);
    engine::Object::Destroy(holder);
    return;
  }
  if (auto* body = model->GetComponentInChildren<Humanoid>(true)) {
    body->SetInUI(true);
    body->setEnabled(false);
  }
  Zombie* zombie = model->GetComponentInChildren<Zombie>(true);
  Human* humanPart = model->GetComponentInChildren<Human>(true);
  if (zombie) zombie->setEnabled(false);
  if (humanPart) humanPart->setEnabled(false);
  if (human) {
    if (zombie && zombie->model) zombie->model->SetActive(false);
  } else if (humanPart && humanPart->model) {
    humanPart->model->SetActive(false);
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
  if (auto* animator = model->GetComponentInChildren<engine::Animator>(true)) {
    if (controller) animator->setController(controller);
    animator->SetInteger("pose", pose);
  }
}

}  // namespace shamble

/*
 * Goes from the saved character number to a posed model in three steps: SavedCharacter picks the
 * character, Make builds its body, and ClearChildren empties the holder of what stood there
 * before. Make works on a switched-off stage object, so that the behaviours are off before the
 * body can wake, and only then hands the model to the caller's parent. A missing roster, template,
 * part or pose does not stop it; only a body that cannot be made gives nullptr.
 */
#include "screens/models/display_model.h"

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/renderer.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"

namespace shamble {

namespace {

// Sets the object and then its whole subtree, since setLayer is called on one object at a time.
void SetLayerRecursively(engine::GameObject& obj, int layer) {
  obj.setLayer(layer);
  for (engine::GameObject* child : obj.children()) SetLayerRecursively(*child, layer);
}

// The body of `character` under `stage`, which is inactive, so that nothing of it has woken yet.
Humanoid* MakeBody(Characters character, engine::GameObject& stage, const CharactersDataObject* roster) {
  const CharacterVars* vars = roster ? roster->Vars(character) : nullptr;
  // A record without a template name, or naming one that does not exist, falls through to the body
  // built in code, as does a missing roster.
  if (vars && !vars->bodyTemplate.empty() && engine::Templates::Exists(vars->bodyTemplate)) {
    if (engine::GameObject* obj = engine::Templates::Instantiate(vars->bodyTemplate, &stage)) {
      if (Humanoid* body = obj->GetComponent<Humanoid>()) return body;
      engine::Object::DestroyImmediate(obj);
    }
  }
  return HumanoidTemplate::Build(character, &stage, roster, false);
}

}  // namespace

Characters DisplayModel::SavedCharacter(const CharactersDataObject* roster, const char* who) {
  SaveManager* save = SaveManager::Instance();
  const int saved = save ? save->GetIntSaveData("CurrentZombie", 0) : 0;
  if (IsValidCharacter(saved)) {
    const CharacterVars* vars = roster ? roster->Vars(static_cast<Characters>(saved)) : nullptr;
    // Number 0 needs no roster record; a higher one needs an enabled record. With a null roster a
    // saved 3 therefore ends in the warning below.
    if (saved == 0 || (vars && vars->enabled)) return static_cast<Characters>(saved);
  }
  engine::Log::Warning(std::string(who) + ": the saved zombie " + std::to_string(saved) +
                       " is not an enabled character; showing the Civilian");
  return Characters::Civilian;
}

engine::GameObject* DisplayModel::Make(Characters character, engine::GameObject& parent,
                                       const CharactersDataObject* roster, const std::string& pose) {
  engine::GameObject* stage = engine::GameObject::Create("DisplayModelStage", &parent);
  // Must come before MakeBody: a body made under an active stage would wake with its behaviours
  // still on.
  stage->SetActive(false);
  Humanoid* body = MakeBody(character, *stage, roster);
  if (!body) {
    engine::Object::DestroyImmediate(stage);
    return nullptr;
  }
  engine::GameObject* model = body->gameObject();
  body->SetInUI(true);
  body->setEnabled(false);
  if (Human* human = body->human.get()) {
    human->setEnabled(false);
    if (engine::GameObject* m = human->model.get()) m->SetActive(false);
  }
  if (Zombie* zombie = body->zombie.get()) {
    zombie->setEnabled(false);
    if (engine::GameObject* m = zombie->model.get()) {
      m->SetActive(true);
      // A body built in code has no mesh: a plain renderer lets the window draw it as a figure.
      if (m->GetComponentsInChildren<engine::RendererComponent>(true).empty()) m->AddComponent<engine::MeshRenderer>();
    }
  }
  engine::Animator* anim = body->anim.get();
  if (anim) anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  // Runs while the whole body is in place, so parts that are switched off get the layer as well.
  SetLayerRecursively(*model, engine::LayerMask::NameToLayer("ZombieUI"));
  // The model has to leave the stage before the stage is destroyed, or it would go with it.
  model->SetParent(&parent, false);
  engine::Object::DestroyImmediate(stage);
  // Switched on only here, when behaviours, layer and parent are settled.
  model->SetActive(true);
  if (anim && !pose.empty()) {
    if (anim->HasState(0, pose)) {
      anim->Play(pose, 0);
    } else {
      // One flag serves the whole process: after the first missing pose, others are not logged,
      // whatever their name.
      static bool told = false;
      if (!told) engine::Log::Warning("DisplayModel: the body's animator has no state \"" + pose + "\"");
      told = true;
    }
  }
  return model;
}

void DisplayModel::ClearChildren(engine::GameObject& holder) {
  // Destroy is deferred, so the child list holds still during this loop. A caller that builds a
  // new model at once has old and new under the holder until the frame ends.
  for (engine::GameObject* child : holder.children()) engine::Object::Destroy(child);
}

}  // namespace shamble

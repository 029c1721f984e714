/*
 * Builds a display-only zombie for the offer screens and prepares the texts shown beside it. Place
 * assembles a small object tree, sets it up while inactive and then starts its idle animation. The
 * text methods read the character's roster entry through VarsOf or build a localization key from
 * its name, and they cope with a missing entry. Nothing is kept between calls; Place hands the new
 * object back under the given parent.
 */
#include "services/offers/offer_model.h"

#include <algorithm>
#include <cctype>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/presentation/animation.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/renderer.h"
#include "engine/services/random.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/animation_extensions.h"
#include "foundation/util/utility_functions.h"
#include "line/body/humanoid.h"

namespace shamble {

namespace {

std::string Upper(std::string s) {
  // The parameter is an unsigned char because std::toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The enum's value is the position in the roster list. A negative value turns into a huge index
// and fails the same bound test as one past the end, so both give nullptr.
const CharacterVars* VarsOf(Characters character) {
  CharactersDataObject* roster = CharactersDataObject::Load();
  if (!roster) return nullptr;
  const auto& list = roster->CharacterVarsList();
  const auto i = static_cast<std::size_t>(character);
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

engine::GameObject* OfferModel::Place(Characters character, engine::GameObject& parent, float scale) {
  // The interface's copy of a body: its behaviours stay off, so the same parts as a body on the beach
  // without the human and zombie behaviours; the zombie model shows.
  engine::GameObject* obj = engine::GameObject::Create(CharacterName(character), &parent);
  // Stays inactive until its parts, components, pose and layer are in place. It is switched on
  // just before Play starts the idle.
  obj->SetActive(false);
  engine::GameObject* rotation = engine::GameObject::Create("Rotation", obj);
  engine::GameObject* body = engine::GameObject::Create("Body", rotation);
  engine::GameObject* zombieModel = engine::GameObject::Create("ZombieModel", body);
  engine::GameObject* humanModel = engine::GameObject::Create("HumanModel", body);
  auto* material = zombieModel->AddComponent<engine::MeshRenderer>();
  material->setSharedMaterials(
      {engine::Material::Create("ZombieUI_" + std::string(CharacterName(character)))});
  humanModel->SetActive(false);
  auto* humanoid = obj->AddComponent<Humanoid>();
  humanoid->SetInUI(true);
  humanoid->MyType = character;
  humanoid->bIsHuman = false;
  humanoid->setEnabled(false);
  auto* animator = body->AddComponent<engine::Animator>();
  // Unscaled time keeps the idle moving while the game's time scale is zero.
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  // A missing roster entry only logs a warning; the object is still completed and returned.
  if (!VarsOf(character))
    engine::Log::Warning(std::string("[OfferModel] no roster entry for ") + CharacterName(character));
  engine::Transform& t = obj->transform();
  t.setLocalPosition({0, 0, 0});
  engine::Vector3 euler = t.localEulerAngles();
  // The turn is added to the angles already there: from (0, 0, 0) it gives (-8, 180, 0).
  euler.x += -8.0f;
  euler.y += 180.0f;
  t.setLocalEulerAngles(euler);
  t.setLocalScale({scale, scale, scale});
  // Must come after all the children are created, since the call reaches only those that exist by
  // then.
  UtilityFunctions::SetLayerRecursively(obj, engine::LayerMask::NameToLayer("ZombieUI"));
  obj->SetActive(true);
  // The random start between 0 and 1 keeps several models on one screen from moving in step.
  animator->Play("ScrollbarIdle", 0, engine::Random::Range(0.0f, 1.0f));
  return obj;
}

void OfferModel::PlayAnimationsOnRealTime(engine::Component& owner, engine::GameObject* root,
                                          const std::string& who) {
  if (!root) return;
  // Animations on inactive children are included. The callback holds its own copy of `who`,
  // because it can run after this method has returned.
  for (engine::LegacyAnimation* animation : root->GetComponentsInChildren<engine::LegacyAnimation>(true))
    owner.StartSequence(AnimationExtensions::Play(animation, animation->clip(), false,
                                                  [who] { engine::Log::Info("[" + who + "] onComplete"); }));
}

std::string OfferModel::AbilitiesText(Characters character) {
  const CharacterVars* vars = VarsOf(character);
  std::string text;
  if (!vars) return text;
  for (SpecialZombieTypes ability : vars->specialAttributes) {
    // The break goes before each ability except the first, so one ability gives a single line and
    // none gives an empty text.
    if (!text.empty()) text += "\n";
    text += TextLocalizer::GetLocalizedString("ABILITY_" + Upper(SpecialZombieTypeName(ability)) +
                                              "_DESCRIPTION");
  }
  return text;
}

std::string OfferModel::MultiplierText(Characters character) {
  const CharacterVars* vars = VarsOf(character);
  // With 100 points when locked and bonuses of 20 and 30, the text receives "150". Without a
  // roster entry it receives "0". The sum is kept in a long long so that adding the bonuses does
  // not overflow an int.
  long long points = vars ? vars->partyPointsWhenLocked : 0;
  if (vars)
    for (int bonus : vars->partyPointsBonus) points += bonus;
  return TextLocalizer::GetLocalizedString("STARTERPACK_MULTIPLIER", {std::to_string(points)});
}

std::string OfferModel::TitleText(Characters character) {
  return TextLocalizer::GetLocalizedString(Upper(CharacterName(character)) + "_TITLE");
}

}  // namespace shamble

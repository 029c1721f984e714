#include "app/hud_templates.h"

#include <memory>
#include <string>

#include "engine/presentation/animator.h"
#include "engine/ui/ui.h"
#include "foundation/roster/pickup_data_object.h"
#include "screens/hud/hud_manager.h"
#include "screens/hud/hud_movement_arrows.h"
#include "screens/widgets/shake.h"
#include "screens/widgets/throb.h"
#include "screens/widgets/value_roller.h"

namespace shamble {

namespace {

using engine::AnimationEvent;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

RectTransform* Rect(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
  auto* g = GameObject::Create(name, &parent);
  auto* r = g->AddComponent<RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

engine::Color ColorOf(HudColors::Rgb8 c, float a = 1.0f) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a};
}

engine::TextLabel* Label(RectTransform* r, const std::string& text, float size, HudColors::Rgb8 c,
                         engine::TextAlign align = engine::TextAlign::Center) {
  auto* label = r->gameObject()->AddComponent<engine::TextLabel>();
  label->setText(text);
  label->setFontSize(size);
  label->setColor(ColorOf(c));
  label->setAlignment(align);
  label->setWordWrap(false);
  label->setRaycastTarget(false);
  return label;
}

// Shapes the longest number the label may show once, so that a number growing during the run finds
// its buffers big enough and costs no allocation.
void MakeRoomForNumbers(engine::TextLabel* label) {
  const std::string shown = label->text();
  label->setText("x-2,147,483,648");
  label->ForceMeshUpdate();
  label->setText(shown);
}

// A reaction: rests in `idle`, plays `playing` once on `trigger`, and rests again. `onPlay` and
// `onRest` run as it starts and ends.
std::shared_ptr<AnimatorController> Reaction(const std::string& name, const std::string& idle,
                                             const std::string& trigger, float seconds,
                                             AnimationEvent::Callback onPlay = nullptr,
                                             AnimationEvent::Callback onRest = nullptr) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->parameters.push_back({trigger, AnimatorControllerParameterType::Trigger});
  c->parameters.push_back({"Brain", AnimatorControllerParameterType::Bool});
  engine::AnimatorLayerDesc layer;
  engine::AnimatorStateDesc rest(idle, 1.0f, true);
  engine::AnimatorStateDesc play(trigger, seconds);
  if (onPlay) play.events.emplace_back(0.0f, std::move(onPlay));
  if (onRest) play.events.emplace_back(1.0f, std::move(onRest));
  layer.states.push_back(std::move(rest));
  layer.states.push_back(std::move(play));
  layer.defaultState = idle;
  layer.transitions.push_back({idle, trigger, {AnimatorCondition(AnimatorConditionMode::If, trigger)}});
  layer.transitions.push_back({trigger, idle, {}, true, 1.0f});
  c->layers.push_back(std::move(layer));
  return c;
}

void SetChildActive(engine::Animator& a, const char* child, bool on) {
  if (GameObject* g = a.gameObject()->FindChild(child)) g->SetActive(on);
}

void BuildArrows(GameObject& notch) {
  auto* arrows = Rect(notch, "Arrows", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
  auto* set = arrows->AddComponent<HUDMovementArrows>();
  struct Place {
    const char* name;
    const char* glyph;
    Vector2 anchor, position;
  };
  static const Place places[] = {{"Up", "\u25B2", {0.5f, 1}, {0, -320}},
                                 {"Down", "\u25BC", {0.5f, 0}, {0, 220}},
                                 {"Left", "\u25C0", {0, 0.5f}, {110, 0}},
                                 {"Right", "\u25B6", {1, 0.5f}, {-110, 0}}};
  for (const Place& p : places) {
    auto* r = Rect(*arrows, p.name, p.anchor, p.anchor, p.position, {160, 160});
    Label(r, p.glyph, 120, HudColors::kScoreText)->setAlpha(0.6f);
    engine::Ref<GameObject>& slot = p.name[0] == 'U'   ? set->Up
                                    : p.name[0] == 'D' ? set->Down
                                    : p.name[0] == 'L' ? set->Left
                                                       : set->Right;
    slot = r->gameObject();
  }
  arrows->SetActive(false);
}

}  // namespace

GameObject* BuildHud(GameObject& notch, GameObject& hud) {
  auto* manager = hud.AddComponent<HUDManager>();
  manager->pickupVars = PickupDataObject::Load();
  manager->lerpMaterial = "HudMultiplier";
  manager->brainMaterial = "HudMultiplierShielded";
  manager->min = {0, 64.0f, 0.0f, 0.0f};
  manager->max = {50, 104.0f, 1.0f, 6.0f};

  auto* strip = Rect(hud, "TopStrip", {0, 1}, {1, 1}, {0, -kHudStripHeight / 2}, {0, kHudStripHeight});
  auto* backing = strip->gameObject()->AddComponent<engine::Image>();
  backing->setColor(ColorOf(HudColors::kStrip));
  backing->setRaycastTarget(false);

  // The score, left.
  auto* scoreRect = Rect(*strip->gameObject(), "Score", {0, 0.5f}, {0, 0.5f}, {250, 0}, {440, 130});
  auto* score = scoreRect->gameObject()->AddComponent<ValueRoller>();
  score->label = Label(scoreRect, "0", 72, HudColors::kScoreText, engine::TextAlign::Left);
  score->displayCode = "N0";
  MakeRoomForNumbers(score->label.get());
  manager->score = score;

  // The party multiplier, in the middle: its reactions and its shielded look ride on it.
  auto* multRect = Rect(*strip->gameObject(), "Multiplier", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 130});
  auto* mult = multRect->gameObject()->AddComponent<ValueRoller>();
  mult->label = Label(multRect, "x0", manager->min.size, HudColors::kMultiplierText);
  mult->prefix = "x";
  mult->time = 0.0f;
  mult->label->setMaterial(manager->lerpMaterial);
  MakeRoomForNumbers(mult->label.get());
  manager->multiplier = mult;
  auto brain = std::make_shared<AnimatorController>();
  brain->name = "HudMultiplier";
  brain->parameters.push_back({"Brain", AnimatorControllerParameterType::Bool});
  brain->layers.push_back({});
  brain->layers.back().states.push_back({"Shown", 1.0f, true});
  multRect->gameObject()->AddComponent<engine::Animator>()->setController(brain);
  auto* shake = multRect->gameObject()->AddComponent<Shake>();
  shake->speed = 12.0f;
  auto* throb = multRect->gameObject()->AddComponent<Throb>();
  throb->min = {5, 0.05f, 0.6f, 1.2f};
  throb->max = {40, 0.25f, 0.35f, 0.2f};
  manager->throb = throb;
  auto* blam = GameObject::Create("Blam", multRect->gameObject());
  blam->AddComponent<engine::Animator>()->setController(Reaction("HudBlam", "Idle", "Blam", 0.4f));
  manager->blamAnimator = blam->GetComponent<engine::Animator>();
  auto* ouch = GameObject::Create("Ouch", multRect->gameObject());
  ouch->AddComponent<engine::Animator>()->setController(Reaction("HudOuch", "Idle", "Ouch", 0.4f));
  manager->ouchAnimator = ouch->GetComponent<engine::Animator>();

  // The coins, right, behind their icon.
  auto* coinsRect = Rect(*strip->gameObject(), "Coins", {1, 0.5f}, {1, 0.5f}, {-260, 0}, {300, 130});
  auto* coins = coinsRect->gameObject()->AddComponent<ValueRoller>();
  coins->label = Label(coinsRect, "0", 64, HudColors::kCoinText, engine::TextAlign::Right);
  coins->displayCode = "N0";
  MakeRoomForNumbers(coins->label.get());
  manager->coins = coins;
  auto* icon = Rect(*strip->gameObject(), "CoinIcon", {1, 0.5f}, {1, 0.5f}, {-50, 0}, {70, 70});
  auto* iconImage = icon->gameObject()->AddComponent<engine::Image>();
  iconImage->setColor(ColorOf(HudColors::kCoinText));
  iconImage->setRaycastTarget(false);
  icon->gameObject()->AddComponent<engine::Animator>()->setController(
      Reaction("HudCoin", "Idle", "Wub", 0.25f));
  manager->coinIcon = icon->gameObject()->GetComponent<engine::Animator>();

  // The power-up badges, in a row under the score.
  manager->powerupHolder =
      Rect(hud, "PowerupHolder", {0, 1}, {0, 1}, {250, -kHudStripHeight - 80}, {440, 140})->gameObject();

  // The new-best celebration: its label shows while it plays.
  auto* hypeRect = Rect(hud, "HighScoreHype", {0.5f, 1}, {0.5f, 1}, {0, -kHudStripHeight - 160}, {700, 200});
  auto* hypeLabel = Rect(*hypeRect->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  manager->highScoreHypeLabel = Label(hypeLabel, "0", 72, HudColors::kScoreText);
  MakeRoomForNumbers(manager->highScoreHypeLabel.get());
  hypeLabel->gameObject()->SetActive(false);
  hypeRect->gameObject()->AddComponent<engine::Animator>()->setController(Reaction(
      "HudHighScoreHype", "IdleOn", "Hype", 1.5f,
      [](engine::Animator& a, const AnimationEvent&) { SetChildActive(a, "Label", true); },
      [](engine::Animator& a, const AnimationEvent&) { SetChildActive(a, "Label", false); }));
  manager->highScoreHypeAnimator = hypeRect->gameObject()->GetComponent<engine::Animator>();

  BuildArrows(notch);
  return icon->gameObject();
}

}  // namespace shamble

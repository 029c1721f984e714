/*
 * Builds the in-game display in code, object by object, and ties it to HUDManager. BuildHud adds
 * the manager to the hud object first, then makes the top strip with its numbers, the badge row,
 * the limbo pop-up, the wave meter, the brain button and the new-best label, filling the manager's
 * fields as the parts are made. The movement arrows go under the notch object instead. Badges are
 * not made there: RegisterHudTemplates registers their builders by name, and the manager is handed
 * only the badge template's name. Label, MakeRoomForNumbers and Reaction are the shared steps for
 * text, number buffers and one-shot animations.
 */
#include "app/hud_templates.h"

#include <memory>
#include <string>

#include "app/ui_parts.h"
#include "engine/core/scene.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui.h"
#include "field/pickups/pickup.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/util/curve.h"
#include "screens/hud/brain_button.h"
#include "screens/hud/hud_manager.h"
#include "screens/hud/hud_movement_arrows.h"
#include "screens/hud/limbo_indicator.h"
#include "screens/hud/powerup_indicator.h"
#include "screens/hud/wave_indicator.h"
#include "screens/widgets/countdown.h"
#include "screens/widgets/play_sound_on_countdown.h"
#include "screens/widgets/shake.h"
#include "screens/widgets/throb.h"
#include "screens/widgets/value_roller.h"

namespace shamble {

namespace {

using ui_parts::Rect;

using engine::AnimationEvent;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Brings channels of 0 to 255 into the engine's 0 to 1 range: 51 becomes 0.2 and 255 becomes 1.
// The alpha is passed on as given, so callers state it in 0 to 1 already.
engine::Color ColorOf(HudColors::Rgb8 c, float a = 1.0f) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a};
}

// Puts the text on the object that owns `r`, so the caller places and sizes the rectangle first.
// Wrapping is off: a number wider than its box stays on one line.
engine::TextLabel* Label(RectTransform* r, const std::string& text, float size, HudColors::Rgb8 c,
                         engine::TextAlign align = engine::TextAlign::Center) {
  auto* label = r->gameObject()->AddComponent<engine::TextLabel>();
  label->setText(text);
  label->setFontSize(size);
  label->setColor(ColorOf(c));
  label->setAlignment(align);
  label->setWordWrap(false);
  // A label can lie over something that is pressed, as the count does over the brain button; as a
  // raycast target it would take the press itself.
  label->setRaycastTarget(false);
  return label;
}

// Shapes the longest number the label may show once, so that a number growing during the run finds
// its buffers big enough and costs no allocation.
void MakeRoomForNumbers(engine::TextLabel* label) {
  // The longest text is the lowest 32-bit number with its commas, plus one character for a prefix
  // such as the multiplier's "x" or the limbo's "+". ForceMeshUpdate has to stand between the two
  // setText calls, or the long text could be replaced before it was ever shaped. The label ends
  // with the text it came with.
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
  // The one string names the parameter, the playing state and the condition between them, so
  // `idle` must be a different name or the two states could not be told apart.
  c->parameters.push_back({trigger, AnimatorControllerParameterType::Trigger});
  c->parameters.push_back({"Brain", AnimatorControllerParameterType::Bool});
  engine::AnimatorLayerDesc layer;
  engine::AnimatorStateDesc rest(idle, 1.0f, true);
  engine::AnimatorStateDesc play(trigger, seconds);
  // Event times are fractions of the state's length, 0 for its start and 1 for its end: in the
  // limbo's state of 1.2 seconds, 1.0 falls at 1.2 seconds. A null callback adds no event.
  if (onPlay) play.events.emplace_back(0.0f, std::move(onPlay));
  if (onRest) play.events.emplace_back(1.0f, std::move(onRest));
  layer.states.push_back(std::move(rest));
  layer.states.push_back(std::move(play));
  layer.defaultState = idle;
  layer.transitions.push_back({idle, trigger, {AnimatorCondition(AnimatorConditionMode::If, trigger)}});
  // No condition, only the exit time: the state is left once it has played through. No transition
  // leads from the playing state back to itself, so firing the trigger again does not cut a
  // running reaction short.
  layer.transitions.push_back({trigger, idle, {}, true, 1.0f});
  c->layers.push_back(std::move(layer));
  return c;
}

// Finds the child by name at each call, so the celebration's callbacks need to capture no pointer.
// A name without a match changes nothing.
void SetChildActive(engine::Animator& a, const char* child, bool on) {
  if (GameObject* g = a.gameObject()->FindChild(child)) g->SetActive(on);
}

// Makes four glyphs, each held to the middle of its own screen side, and hands them to
// HUDMovementArrows. Their holder fills the notch object, so the anchors below refer to the
// notch's edges.
void BuildArrows(GameObject& notch) {
  auto* arrows = Rect(notch, "Arrows", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
  auto* set = arrows->AddComponent<HUDMovementArrows>();
  struct Place {
    const char* name;
    const char* glyph;
    Vector2 anchor, position;
  };
  // Positions are offsets from the anchor towards the middle: Up sits 320 below the top edge,
  // Right 110 in from the right edge.
  static const Place places[] = {{"Up", "\u25B2", {0.5f, 1}, {0, -320}},
                                 {"Down", "\u25BC", {0.5f, 0}, {0, 220}},
                                 {"Left", "\u25C0", {0, 0.5f}, {110, 0}},
                                 {"Right", "\u25B6", {1, 0.5f}, {-110, 0}}};
  for (const Place& p : places) {
    auto* r = Rect(*arrows, p.name, p.anchor, p.anchor, p.position, {160, 160});
    auto* glyph = Label(r, p.glyph, 120, HudColors::kScoreText);
    glyph->setAlpha(0.6f);
    glyph->ReserveText(1, 1);  // shaped in play, when first shown
    // The slot goes by the first letter of the name, and whatever is not U, D or L lands in Right.
    // Renaming a place can therefore overwrite the Right slot and leave another one empty.
    engine::Ref<GameObject>& slot = p.name[0] == 'U'   ? set->Up
                                    : p.name[0] == 'D' ? set->Down
                                    : p.name[0] == 'L' ? set->Left
                                                       : set->Right;
    slot = r->gameObject();
  }
  // The whole set starts hidden through its holder; the glyphs themselves stay active, so
  // switching the holder on shows them together.
  arrows->SetActive(false);
}

// One power-up kind's badge look: its icon's template, letter and colour.
struct BadgeLook {
  PickupType type;
  const char* iconTemplate;
  // Drawn on the icon and also the end of the backing's name, as in "PowerupBacking_M", so two
  // kinds with one letter would share a backing.
  const char* letter;
  HudColors::Rgb8 colour;
};
constexpr BadgeLook kBadgeLooks[] = {
    {PickupType::Magnet, "HudPowerupIcon_Magnet", "M", HudColors::kMagnetBadge},
    {PickupType::Shield, "HudPowerupIcon_Shield", "S", HudColors::kShieldBadge},
    {PickupType::Boombox, "HudPowerupIcon_Boombox", "B", HudColors::kBoomboxBadge},
};

// Template builder for one kind's icon. It stretches over its parent, so the slot it is put in
// decides its size.
void BuildBadgeIcon(GameObject& root, const BadgeLook& look) {
  auto* r = root.AddComponent<RectTransform>();
  r->Stretch();
  auto* disc = root.AddComponent<engine::Image>();
  disc->setColor(ColorOf(look.colour));
  disc->setRaycastTarget(false);
  auto* letter = Rect(root, "Letter", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Label(letter, look.letter, 72, HudColors::kStrip);
}

// A badge: a radial fill over a dark disc, the kind's icon in the middle, its own sound source and
// time, and a "Done" that shrinks it away.
void BuildPowerupIndicator(GameObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  // Only a size is set: the holder's layout group places the badges in their row.
  r->sizeDelta = Vector2{kBadgeSize, kBadgeSize};
  auto* badge = root.AddComponent<PowerupIndicator>();
  badge->countdown = root.AddComponent<Countdown>();
  badge->audioSource = root.AddComponent<engine::AudioSource>();
  // The children are made from back to front: dark disc, radial fill, icon slot.
  auto* back =
      Rect(root, "Back", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<engine::Image>();
  back->setColor(ColorOf(HudColors::kStrip, 0.8f));
  back->setRaycastTarget(false);
  auto* fill =
      Rect(root, "Filling", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<engine::Image>();
  fill->fillMethod = engine::Image::FillMethod::Radial360;
  fill->setColor(ColorOf(HudColors::kScoreText, 0.6f));
  fill->setRaycastTarget(false);
  badge->filling = fill;
  // The slot leaves 15% free on each side, so the icon takes the middle 70% of the badge. It stays
  // empty here; the kinds' icon templates are listed in powerupData below.
  badge->icon = Rect(root, "Icon", {0.15f, 0.15f}, {0.85f, 0.85f}, {0, 0}, {0, 0})->gameObject();
  for (const BadgeLook& look : kBadgeLooks)
    badge->powerupData.push_back(
        {look.type, std::string("PowerupBacking_") + look.letter, look.iconTemplate});
  // The length comes from PowerupIndicator's own constant, which keeps the shrinking animation and
  // the class's retire time equal when either is tuned.
  root.AddComponent<engine::Animator>()->setController(
      Reaction("HudPowerupIndicator", "Shown", "Done", PowerupIndicator::kRetireSeconds));
  badge->animator = root.GetComponent<engine::Animator>();
}

// The brain button, bottom right: the brain, the count with its "x", the cooldown, and the shield a
// brain grants (a power-up object that never lies on the beach).
void BuildBrainButton(HUDManager& manager, GameObject& hud) {
  auto* r = Rect(hud, "BrainButton", {1, 0}, {1, 0}, {-150, 260}, {220, 220});
  auto* brain = r->gameObject()->AddComponent<BrainButton>();
  // The one image here left as a raycast target, since the button needs something for a press to
  // land on.
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  image->sprite = "Brain";
  image->setColor(ColorOf(HudColors::kBrainButton));
  image->setMaterial("HudBrainButton");
  brain->icon = image;
  brain->cooldownTime = 10.0f;
  brain->cooldownCountdown = r->gameObject()->AddComponent<Countdown>();
  auto* count = Rect(*r->gameObject(), "Count", {0.5f, 0}, {0.5f, 0}, {30, -10}, {200, 80});
  brain->countLabel = Label(count, "0", 60, HudColors::kScoreText);
  MakeRoomForNumbers(brain->countLabel.get());
  auto* x = Rect(*count->gameObject(), "X", {0, 0.5f}, {0, 0.5f}, {-20, 0}, {60, 80});
  Label(x, "x", 48, HudColors::kScoreText);
  auto* shield = GameObject::Create("BrainShield", r->gameObject());
  // Switched off before the Pickup is added, so the shield is never an active object with a pickup
  // on it while it is being built.
  shield->SetActive(false);
  auto* pickup = shield->AddComponent<Pickup>();
  pickup->MyType = PickupType::Shield;
  brain->pickup = pickup;
  // The click handler holds a Ref and checks it, so a click that comes after the button is gone
  // does nothing.
  engine::Ref<BrainButton> ref(brain);
  r->gameObject()->AddComponent<engine::Button>()->onClick.Add(
      [ref] {
        if (BrainButton* b = ref.get()) b->Activate();
      },
      r->gameObject());
  manager.brainButton = brain;
}

// The wave meter, top right under the strip: the wave's number, a wave curve the surfer rides and a
// fill behind it; the act's last three seconds sound a warning.
void BuildWaveMeter(HUDManager& manager, GameObject& hud) {
  // Centred 260 in from the right with a width of 440, the meter ends 40 short of the screen's
  // edge; its top lies 15 under the strip (70 less half of 110).
  auto* meter = Rect(hud, "WaveIndicator", {1, 1}, {1, 1}, {-260, -kHudStripHeight - 70}, {440, 110});
  auto* wave = meter->gameObject()->AddComponent<WaveIndicator>();
  auto* label = Rect(*meter->gameObject(), "Waves", {0, 1}, {1, 1}, {0, -20}, {0, 40});
  wave->wavesLabel = Label(label, "", 36, HudColors::kOnSandText);
  wave->wavesTextKey = "WAVE_NUMBER";
  auto* fillRect = Rect(*meter->gameObject(), "Filling", {0, 0}, {0, 0}, {200, 30}, {400, 24});
  // Moving the pivot to the left end makes local x 0 the start of the fill, so curve points from 0
  // to 400 span its whole width. The position is then set again for the new pivot: the fill runs
  // from 20 to 420 in the 440 wide meter, with 20 spare on both sides.
  fillRect->pivot = Vector2{0, 0.5f};
  fillRect->anchoredPosition = Vector2{20, 30};
  auto* fill = fillRect->gameObject()->AddComponent<engine::Image>();
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->setColor(ColorOf(HudColors::kMultiplierText, 0.7f));
  fill->setRaycastTarget(false);
  fill->setFillAmount(0.0f);
  wave->filling = fill;
  // The curve's four points sit in the fill's space, from its left end to its right end.
  auto* curve = fillRect->gameObject()->AddComponent<Curve>();
  static const engine::Vector3 kPoints[] = {{0, 0, 0}, {130, 40, 0}, {270, -40, 0}, {400, 0, 0}};
  // The points are children of the fill, so the curve moves with it. The count of four is shared
  // by kPoints, this loop and the curve's own array.
  for (int i = 0; i < 4; ++i) {
    auto* p = GameObject::Create("Point" + std::to_string(i), fillRect->gameObject());
    p->transform().setLocalPosition(kPoints[i]);
    curve->points[i] = p;
  }
  wave->curve = curve;
  auto* surfer = Rect(*fillRect->gameObject(), "Surfer", {0, 0.5f}, {0, 0.5f}, {0, 0}, {50, 50});
  auto* board = surfer->gameObject()->AddComponent<engine::Image>();
  board->setColor(ColorOf(HudColors::kCoinText));
  board->setRaycastTarget(false);
  wave->surfer = surfer->gameObject();
  // The meter and the warning sound share this one countdown, so the warning follows the act's
  // time without a clock of its own.
  wave->countdown = meter->gameObject()->AddComponent<Countdown>();
  auto* warning = meter->gameObject()->AddComponent<PlaySoundOnCountdown>();
  warning->countdown = wave->countdown;
  warning->soundTime = 3.0f;
  auto* source = meter->gameObject()->AddComponent<engine::AudioSource>();
  // The clip's 3 seconds match soundTime above; change the two together.
  source->setClip(engine::AudioClip::Create("WaveCountdown", 3.0f));
  warning->source = source;
  manager.waveIndicator = wave;

  // The banner between waves, in the middle of the screen: it hides itself once shown.
  auto* bannerRect = Rect(hud, "WaveTransition", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {700, 220});
  // The text, the WaveTransition and its animator all sit on this inner object, while the outer
  // rectangle only places the banner and is what gets switched off below.
  auto* number = Rect(*bannerRect->gameObject(), "WaveNumber", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* banner = number->gameObject()->AddComponent<WaveTransition>();
  banner->waveNumberText = Label(number, "", 140, HudColors::kCoinText);
  banner->waveNumberText->ReserveText(8, 1);  // each wave's number shaped in place
  engine::Ref<WaveTransition> ref(banner);
  auto c = std::make_shared<AnimatorController>();
  c->name = "HudWaveTransition";
  // One state with no way out of it: the event at its end, after 1.5 seconds, is what takes the
  // banner down.
  engine::AnimatorLayerDesc layer;
  engine::AnimatorStateDesc show("Show", 1.5f);
  show.events.emplace_back(1.0f, [ref](engine::Animator&, const AnimationEvent&) {
    if (WaveTransition* b = ref.get()) b->DisableSelf();
  });
  layer.states.push_back(std::move(show));
  layer.defaultState = "Show";
  c->layers.push_back(std::move(layer));
  number->gameObject()->AddComponent<engine::Animator>()->setController(c);
  manager.waveTransition = banner;
  bannerRect->gameObject()->SetActive(false);
}

// The limbo pop-up under the score: the points show at once and roll down as they reach the score.
void BuildLimboIndicator(HUDManager& manager, GameObject& hud) {
  // It covers 155 to 245 under the strip, just below the badge row, which covers 10 to 150. Moving
  // or enlarging either one can make them overlap.
  auto* r = Rect(hud, "LimboIndicator", {0, 1}, {0, 1}, {250, -kHudStripHeight - 200}, {400, 90});
  auto* limbo = r->gameObject()->AddComponent<LimboIndicator>();
  auto* roller = r->gameObject()->AddComponent<ValueRoller>();
  roller->label = Label(r, "", 56, HudColors::kCoinText, engine::TextAlign::Left);
  roller->prefix = "+";
  roller->displayCode = "N0";
  MakeRoomForNumbers(roller->label.get());
  limbo->pointsValue = roller;
  engine::Ref<LimboIndicator> ref(limbo);
  r->gameObject()->AddComponent<engine::Animator>()->setController(
      Reaction("HudLimbo", "Idle", "Limbo", 1.2f, nullptr, [ref](engine::Animator&, const AnimationEvent&) {
        if (LimboIndicator* l = ref.get()) l->ZeroPoints();
      }));
  limbo->animator = r->gameObject()->GetComponent<engine::Animator>();
  manager.limboIndicator = limbo;
}

}  // namespace

// Has to run before the first badge or icon is made, since both are asked for by template name.
void RegisterHudTemplates() {
  engine::Templates::Register(kPowerupIndicatorTemplate, BuildPowerupIndicator);
  // Each builder keeps its own copy of the look, because it runs long after this loop has ended.
  for (const BadgeLook& look : kBadgeLooks)
    engine::Templates::Register(look.iconTemplate, [look](GameObject& root) { BuildBadgeIcon(root, look); });
}

// Fills `hud` with the display and `notch` with the arrows, and returns the coin icon's object to
// the caller. Each call adds a new manager and a new set of parts, so it is meant for objects that
// have none yet.
GameObject* BuildHud(GameObject& notch, GameObject& hud) {
  auto* manager = hud.AddComponent<HUDManager>();
  manager->pickupVars = PickupDataObject::Load();
  manager->lerpMaterial = "HudMultiplier";
  manager->brainMaterial = "HudMultiplierShielded";
  // Set before the multiplier is built, which takes its first font size from min.size and its
  // material from lerpMaterial.
  manager->min = {0, 64.0f, 0.0f, 0.0f};
  manager->max = {50, 104.0f, 1.0f, 6.0f};

  // Its centre is half its height below the top edge, so the strip reaches from the edge down to
  // kHudStripHeight. The parts under it are placed from that same constant and move along when it
  // changes.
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
  // Blam and Ouch get objects and animators of their own, so one can play while the other does,
  // and neither disturbs the multiplier's own animator.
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
  auto* row = manager->powerupHolder->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 10;
  // Just a name: nothing is built from it here.
  manager->powerupIndicatorTemplate = kPowerupIndicatorTemplate;
  BuildLimboIndicator(*manager, hud);
  BuildWaveMeter(*manager, hud);
  BuildBrainButton(*manager, hud);

  // The new-best celebration: its label shows while it plays.
  auto* hypeRect = Rect(hud, "HighScoreHype", {0.5f, 1}, {0.5f, 1}, {0, -kHudStripHeight - 160}, {700, 200});
  // The label is a child because the animator on the parent must stay active: switched off
  // together with the label, it could not turn the label on again.
  auto* hypeLabel = Rect(*hypeRect->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  manager->highScoreHypeLabel = Label(hypeLabel, "0", 72, HudColors::kScoreText);
  MakeRoomForNumbers(manager->highScoreHypeLabel.get());
  // Hidden only after MakeRoomForNumbers, so the label is shaped while its object is still active.
  // The reaction's start event shows it, and its end event hides it 1.5 seconds later.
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

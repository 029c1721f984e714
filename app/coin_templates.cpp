/*
 * Puts together the coin interface object by object. The popup's builder is registered under a
 * name and works on the root handed to it, while BuildCoinPresentations adds the roll-out panel
 * and the coins' spawner straight to objects that already exist. Both add a component first and
 * then fill in its fields with the images and labels just made.
 */
#include "app/coin_templates.h"

#include <string>

#include "app/ui_parts.h"
#include "engine/core/scene.h"
#include "engine/presentation/animator.h"
#include "engine/ui/ui.h"
#include "screens/coins/coin_presentation.h"
#include "screens/coins/generic_coin_presentation.h"
#include "screens/coins/header.h"
#include "screens/coins/header_coin_rollout.h"
#include "screens/popups/dialog.h"

namespace shamble {

namespace {

using ui_parts::Label;
using ui_parts::Rect;

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Authored: the coin sprite, the roll-out's animation lengths (seconds).
const std::string kCoinSprite = "coin";
constexpr float kRollInSeconds = 0.25f;
constexpr float kRollOutSeconds = 0.25f;

void BuildGenericCoinPresentation(GameObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  r->Stretch();
  auto* dimmer = root.AddComponent<engine::Image>();
  dimmer->setColor({0, 0, 0, 0.55f});
  auto* box = Rect(root, "Dialog_Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 700});
  auto* dialog = root.AddComponent<Dialog>();
  // The content is the box, so the dimmer on the root stays outside it.
  dialog->Content = box->gameObject();
  auto* coin = Rect(*box->gameObject(), "Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {360, 360});
  auto* image = coin->gameObject()->AddComponent<engine::Image>();
  image->sprite = kCoinSprite;
  image->preserveAspect = true;
  // The picture lets touches through to what lies behind it.
  image->setRaycastTarget(false);
  auto* presentation = root.AddComponent<GenericCoinPresentation>();
  presentation->coinImage = image;
  presentation->amountText =
      Label(Rect(*box->gameObject(), "Amount", {0, 0}, {1, 0}, {0, 120}, {0, 140}), "", 96);
  presentation->list = {{"coin", 0}, {"coin_pile", 99}, {"coin_bag", 999}};
}

}  // namespace

void BuildCoinPresentations(GameObject& notch, GameObject& coinsContainer, GameObject* hudCoin) {
  // A container without a parent gets no Header; the rest is still built.
  if (GameObject* header = coinsContainer.parent()) header->AddComponent<Header>();
  auto* panel = Rect(coinsContainer, "RewardPresentation", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
  auto* amount = Rect(*panel, "RewardAmount", {0, 0}, {1, 1}, {0, -120}, {0, 0});
  auto* anim = panel->AddComponent<engine::Animator>();
  // On unscaled time the roll-out keeps moving while game time is slowed or stopped.
  anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  anim->setController(HeaderCoinRollout::MakeRollController(kRollInSeconds, kRollOutSeconds));
  auto* rollout = panel->AddComponent<HeaderCoinRollout>();
  rollout->rewardAmountText = Label(amount, "0", 56);
  // Hidden last, once its animator, roll-out and label are wired.
  panel->SetActive(false);

  auto* spawner = Rect(notch, "CoinSpawner", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
  // The input blocker: unseen, it catches touches while header coins fly.
  auto* blocker = spawner->AddComponent<engine::Image>();
  blocker->setColor({0, 0, 0, 0});
  // Disabled from the start: a transparent image that is enabled would still take the touches over
  // the notch.
  blocker->setEnabled(false);
  auto* flights = spawner->AddComponent<CoinPresentation>();
  flights->rewardImage = kCoinSprite;
  flights->header = &coinsContainer;
  // The HUD's coin icon once the HUD has one; the header's coins until then.
  flights->hud_coin = hudCoin ? hudCoin : &coinsContainer;
}

void RegisterCoinTemplates() {
  engine::Templates::Register("GenericCoinPresentation", BuildGenericCoinPresentation);
}

}  // namespace shamble

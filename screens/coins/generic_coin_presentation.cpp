/*
 * Shows a coin reward as a popup built from a template: the coin scales up, a short wait follows,
 * and the amount goes to the header roll-out through CoinPresentations. Control then passes
 * through callbacks, from the tween to HandOver and from the end of the roll-out to RolloutDone,
 * which closes the dialog. The callbacks hold Refs and test them, because the popup may be gone
 * when they run.
 */
#include "screens/coins/generic_coin_presentation.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "foundation/core/event_manager.h"
#include "screens/coins/coin_presentations.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"

namespace shamble {

namespace {

const std::string kTemplate = "GenericCoinPresentation";
constexpr float kPopSeconds = 0.1f;
constexpr double kHandOverSeconds = 0.2;

}  // namespace

Dialog* GenericCoinPresentation::Show(int amount) {
  engine::GameObject* parent = PopupManager::PopupParent(false);
  if (!parent || !engine::Templates::Exists(kTemplate)) {
    engine::Log::Warning("[GenericCoinPresentation] no popup container or template; the reward of " +
                         std::to_string(amount) + " coins is not shown");
    return nullptr;
  }
  engine::GameObject* popup = engine::Templates::Instantiate(kTemplate, parent);
  Dialog* dialog = popup ? popup->GetComponent<Dialog>() : nullptr;
  auto* self = popup ? popup->GetComponent<GenericCoinPresentation>() : nullptr;
  // An instance lacking either component could not present the reward and close itself, so it is
  // destroyed rather than left under the container.
  if (!dialog || !self) {
    engine::Log::Error("[GenericCoinPresentation] the template lacks its Dialog or its presentation");
    if (popup) engine::Object::Destroy(popup);
    return nullptr;
  }
  dialog->Show();
  self->ShowGenericCoinPresentation(amount);
  return dialog;
}

void GenericCoinPresentation::ShowGenericCoinPresentation(int amount) {
  engine::Image* coin = coinImage.get();
  if (coin) {
    // The last match wins, hence the ascending order, and the comparison is strict: with minimums
    // 0, 100 and 500 an amount of 100 takes the first picture and 250 the second. With no match
    // the sprite stays as it was.
    for (const CoinDisplayFactor& f : list)
      if (f.minimumCoinValue < amount) coin->sprite = f.texture;
  }
  if (engine::TextLabel* label = amountText.get()) label->setNumberN0(amount);
  if (!coin) {
    // No coin means no tween to call back, so the hand-over starts here.
    StartSequence(HandOver(amount));
    return;
  }
  coin->gameObject()->transform().setLocalScale(engine::Vector3::zero());
  engine::Tween::Scale(coin->gameObject(), engine::Vector3::one(), kPopSeconds)
      .setEase(engine::Ease::ElasticOut)
      .setIgnoreTimeScale(true)
      .setOnComplete([self = engine::Ref<GenericCoinPresentation>(this), amount] {
        if (GenericCoinPresentation* p = self.get(); p && p->isActiveAndEnabled())
          p->StartSequence(p->HandOver(amount));
      });
}

engine::Sequence GenericCoinPresentation::HandOver(int amount) {
  co_await engine::WaitRealSeconds(kHandOverSeconds);
  engine::Vector3 from{};
  if (engine::Image* coin = coinImage.get())
    if (auto* rect = coin->gameObject()->GetComponent<engine::RectTransform>()) {
      const engine::Vector2 p = rect->canvasPosition();
      from = {p.x, p.y, 0};
    }
  // This popup's own roll-out tells it its end: another presentation's end does not close it.
  CoinPresentations::Present(amount, from, false, [self = engine::Ref<GenericCoinPresentation>(this)](bool) {
    if (GenericCoinPresentation* p = self.get()) p->RolloutDone();
  });
}

void GenericCoinPresentation::RolloutDone() {
  // Sent here as well as by the roll-out, which sends it on its first counting step and may be cut
  // short before that.
  EventManager::TriggerEvent("UpdateCurrency");
  auto close = [dialog = engine::Ref<Dialog>(gameObject()->GetComponent<Dialog>())] {
    if (Dialog* d = dialog.get()) d->Close();
  };
  engine::Image* coin = coinImage.get();
  if (!coin) {
    close();
    return;
  }
  engine::Tween::Scale(coin->gameObject(), engine::Vector3::zero(), kPopSeconds)
      .setEase(engine::Ease::Linear)
      .setIgnoreTimeScale(true)
      .setOnComplete(close);
}

}  // namespace shamble

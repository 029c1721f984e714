/*
 * Shows the wave number and moves the surfer by the countdown. SetWave fills the label and starts
 * the time; Update turns the time left into a point on the curve, then takes the fill from where
 * the surfer landed. The banner class below only shows a number and hides its parent.
 */
#include "screens/hud/wave_indicator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/ui/rect_transform.h"
#include "field/ports.h"
#include "foundation/localization/language_data.h"
#include "foundation/util/curve.h"
#include "screens/widgets/countdown.h"

namespace shamble {

void WaveIndicator::SetWave(int wave, float seconds, float curTime) {
  // The label is rewritten only when the number changes; the countdown below restarts on each
  // call.
  if (engine::TextLabel* label = wavesLabel.get(); label && wave != shownWave_) {
    shownWave_ = wave;
    // The key's text is looked up once; the number goes into its "[1]" in a kept buffer.
    if (localizedFor_ != wavesTextKey) {
      // With no key the text is the bare placeholder, so the label shows just the number.
      localized_ = wavesTextKey.empty() ? std::string("[1]") : LanguageData::GetLocalizedString(wavesTextKey);
      localizedFor_ = wavesTextKey;
    }
    char digits[16];
    // to_chars writes no terminating zero, so the view's length comes from the end pointer it
    // returns.
    const std::string_view number(
        digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, wave).ptr - digits));
    text_.clear();
    std::string_view rest = localized_;
    for (std::size_t at = rest.find("[1]"); at != std::string_view::npos; at = rest.find("[1]")) {
      text_.append(rest.substr(0, at)).append(number);
      rest.remove_prefix(at + 3);
    }
    text_.append(rest);
    label->setTextView(text_);
  }
  if (Countdown* c = countdown.get()) {
    c->SetTimer(seconds);
    if (curTime > 0.0f) c->SetCurrentTime(curTime);
  }
}

void WaveIndicator::HideCountdown() {
  if (Countdown* c = countdown.get()) c->SetTimer(0.0f);
}

void WaveIndicator::Update() {
  if (!fieldPorts().player->IsPlayerHeadActive()) return;
  Countdown* c = countdown.get();
  Curve* path = curve.get();
  engine::GameObject* rider = surfer.get();
  if (!c || !path || !rider) return;
  // The countdown runs from 1 to 0 and the curve from 0 to 1: with 0.75 of the time left, t is
  // 0.25.
  const float t = 1.0f - c->Normalized();
  rider->transform().setPosition(path->Calculate(t));
  const engine::Vector3 tangent = path->Tangent(t);
  // A zero tangent has no direction, so the surfer keeps its last rotation; a tangent of (1, 1)
  // turns it to 45 degrees.
  if (tangent.x != 0.0f || tangent.y != 0.0f) {
    const float degrees = std::atan2(tangent.y, tangent.x) * 180.0f / std::numbers::pi_v<float>;
    rider->transform().setRotation(engine::Quaternion::Euler({0.0f, 0.0f, degrees}));
  }
  engine::Image* fill = filling.get();
  if (!fill) return;
  auto* rect = fill->gameObject()->GetComponent<engine::RectTransform>();
  const float width = rect ? rect->rectWidth() : 0.0f;
  // Read after the move above, so the fill matches this frame: x 150 on a width of 600 fills 0.25.
  const float x = rider->transform().localPosition().x;
  fill->setFillAmount(width > 0.0f ? std::clamp(x / width, 0.0f, 1.0f) : 0.0f);
}

void WaveTransition::SetWave(int wave) {
  if (engine::TextLabel* label = waveNumberText.get()) label->setNumberN0(wave, "");
}

void WaveTransition::DisableSelf() {
  if (engine::GameObject* parent = gameObject()->parent()) parent->SetActive(false);
}

}  // namespace shamble

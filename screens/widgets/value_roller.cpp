/*
 * Keeps a target, the number now displayed and the number the roll began at, and works out the
 * display from the time left. Setters and the frame update both end in the label refresh, which
 * applies the manipulator, fires the armed threshold and skips text that has not changed.
 */
#include "screens/widgets/value_roller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/number_format.h"
#include "foundation/localization/language_data.h"

namespace shamble {

namespace {
// Whole hundredths of a second in t (the roll's display steps).
long long Hundredths(float t) {
  // The small addition makes up for float rounding: 0.29f is slightly under 0.29 and would
  // otherwise count as 28 hundredths.
  return static_cast<long long>(std::floor(static_cast<double>(t) * 100.0 + 1e-6));
}
}  // namespace

void ValueRoller::setValue(int v) {
  // The comparison is with the target, not the displayed number. During a roll a change of 1 or
  // less therefore shifts the roll and restarts its time.
  if (std::llabs(static_cast<long long>(value) - v) <= 1) {
    setDisplayValue(v);
    return;
  }
  timer_ = time;
  // A new roll starts from what is on screen, so changing the target midway causes no jump.
  previousValue = displayValue;
  value = v;
  if (timer_ <= 0.0f) setDisplayValue(v);  // a roll of no length is a jump
}

void ValueRoller::setDisplayValue(int v) {
  // During a roll the distance to the target is kept: 40 on its way to 100, set to 101, becomes 41
  // on its way to 101.
  if (timer_ > 0.0f) {
    // In 64 bits: far-apart numbers must not overflow the shift.
    const long long shifted = static_cast<long long>(displayValue) + v - value;
    displayValue = static_cast<int>(
        std::clamp<long long>(shifted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    value = v;
    timer_ = time;
  } else {
    value = displayValue = v;
    timer_ = 0.0f;
  }
  previousValue = displayValue;
  RefreshLabel();
}

void ValueRoller::setValueManipulator(Manipulator m) {
  manipulator = std::move(m);
  // The remembered number came from the old manipulator, so the label must be written again.
  shownValid_ = false;
  RefreshLabel();
}

void ValueRoller::SetTriggerEvent(int v, std::function<void()> action, const void* owner) {
  triggerEvent.value = v;
  triggerEvent.action = std::move(action);
  triggerOwner_ = owner;
  armed_ = true;
}

void ValueRoller::ClearTriggerEvent(const void* owner) {
  // A threshold armed since by another owner stays in place.
  if (!armed_ || triggerOwner_ != owner) return;
  armed_ = false;
  triggerEvent.action = nullptr;
  triggerOwner_ = nullptr;
}

void ValueRoller::Update() {
  if (timer_ <= 0.0f) return;
  const float old = timer_;
  const float t = std::max(0.0f, timer_ - engine::Time::unscaledDeltaTime());
  timer_ = t;
  // Frames within the same hundredth change nothing; the last frame always goes through, so the
  // roll reaches its end.
  if (t > 0.0f && Hundredths(old) <= Hundredths(t)) return;
  // The share is the part of the roll still left. With half left, eased is 1 - 0.25 = 0.75, so a
  // roll from 0 to 100 shows 75.
  const double share = time > 0.0f ? static_cast<double>(t) / time : 0.0;
  const double eased = 1.0 - share * share;
  // The step's whole part, in 64 bits (a roll may span the whole int range).
  const auto step = static_cast<long long>(eased * (static_cast<double>(value) - previousValue));
  displayValue = static_cast<int>(std::clamp<long long>(previousValue + step, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
  if (t <= 0.0f) displayValue = value;
  RefreshLabel();
}

void ValueRoller::RefreshLabel() {
  engine::TextLabel* l = label.get();
  if (!l) return;
  const int shown = manipulator ? manipulator(displayValue) : displayValue;
  // The threshold is tested on the manipulated number and before the unchanged check below. It
  // must be passed, not just met: 100 fires at 101.
  if (armed_ && shown > triggerEvent.value) {
    armed_ = false;
    // The action may arm a new threshold; take this one out first.
    auto action = std::move(triggerEvent.action);
    triggerEvent.action = nullptr;
    if (action) action();
    // The action may have removed the label, so it is fetched again.
    l = label.get();
    if (!l) return;
  }
  if (shownValid_ && shown == shown_ && localizedFor_ == textKey) return;
  shown_ = shown;
  shownValid_ = true;
  if (textKey.empty() && prefix.empty() && (displayCode == "N0" || displayCode == "n0")) {
    l->setNumberN0(shown);
    return;
  }
  Compose(shown);
  l->setTextView(text_);
}

void ValueRoller::Compose(int shown) {
  char digits[engine::NumberFormat::kMaxN0];
  std::size_t n = 0;
  if (displayCode == "N0" || displayCode == "n0") {
    n = engine::NumberFormat::N0(digits, sizeof digits, shown);
  } else {
    n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, shown).ptr - digits);
  }
  const std::string_view number(digits, n);
  text_.clear();
  if (textKey.empty()) {
    text_.append(prefix).append(number);
    return;
  }
  // The text is looked up only when the key changes, not at each step of a roll.
  if (localizedFor_ != textKey) {
    localized_ = LanguageData::GetLocalizedString(textKey);
    localizedFor_ = textKey;
  }
  // Every "[1]" of the text takes the number.
  std::string_view rest = localized_;
  // The search goes on behind each placeholder, so the inserted digits are never searched
  // themselves.
  for (std::size_t at = rest.find("[1]"); at != std::string_view::npos; at = rest.find("[1]")) {
    text_.append(rest.substr(0, at)).append(number);
    rest.remove_prefix(at + 3);
  }
  text_.append(rest);
}

}  // namespace shamble

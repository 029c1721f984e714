/*
 * Counts a clamped number of seconds down and rewrites the label when the whole second or the text
 * key differs from what was last shown. SetTimer, SetCurrentTime and Update change `timer_` and
 * leave the text to RefreshLabel.
 */
#include "screens/widgets/countdown.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/ui_message.h"
#include "foundation/localization/language_data.h"

namespace shamble {

namespace {
// Whole seconds the label can show; a longer (or not finite) time counts as that long.
constexpr float kLongest = 1e9f;
// Keeps times convertible to int, since casting a NaN or too large a float is undefined. NaN and
// negative values give 0, positive infinity gives 1e9.
float Sane(float seconds) {
  return std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kLongest) : (seconds > 0 ? kLongest : 0.0f);
}
}  // namespace

void Countdown::SetTimer(float seconds) {
  time_ = timer_ = Sane(seconds);
  // No time gives -1 whole seconds, so the label is rewritten even if the number is the same as
  // before.
  shownSeconds_ = -1;
  RefreshLabel();
  engine::UiMessages::Send(gameObject(), "CountdownSetTimer", timer_);
}

void Countdown::SetCurrentTime(float elapsed) {
  // With a length of 30, 12 elapsed leaves 18 and 40 elapsed leaves 0; a negative `elapsed` counts
  // as 0.
  timer_ = Sane(time_ - Sane(elapsed));
  RefreshLabel();
}

void Countdown::Update() {
  if (timer_ > 0.0f && !paused_) {
    timer_ = std::max(0.0f, timer_ - engine::Time::deltaTime());
    if (static_cast<int>(timer_) != shownSeconds_) RefreshLabel();
  }
  if (disableWhenInactive)
    if (engine::TextLabel* l = timerLabel.get(); l && l->enabled() != (timer_ > 0.0f))
      l->setEnabled(timer_ > 0.0f);
}

void Countdown::RefreshLabel() {
  engine::TextLabel* l = timerLabel.get();
  if (!l) return;
  // The fraction is cut off, so 2.9 shows 2 and the last second already shows 0.
  const int seconds = static_cast<int>(timer_);
  if (seconds == shownSeconds_ && localizedFor_ == timerTextKey) return;
  shownSeconds_ = seconds;
  char digits[16];
  const std::string_view number(
      digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, seconds).ptr - digits));
  text_.clear();
  if (timerTextKey.empty()) {
    text_.append(number);
  } else {
    // The looked-up text is kept until the key changes, which spares a lookup each second.
    if (localizedFor_ != timerTextKey) {
      localized_ = LanguageData::GetLocalizedString(timerTextKey);
      localizedFor_ = timerTextKey;
    }
    std::string_view rest = localized_;
    // Replaces each "[1]" in turn: "[1] of [1]" with 5 left becomes "5 of 5".
    for (std::size_t at = rest.find("[1]"); at != std::string_view::npos; at = rest.find("[1]")) {
      text_.append(rest.substr(0, at)).append(number);
      rest.remove_prefix(at + 3);
    }
    text_.append(rest);
  }
  l->setTextView(text_);
}

}  // namespace shamble

/*
 * Steps the label through four dot strings, carrying each overshoot into the next wait: a timer at
 * -0.02 becomes 0.48 with a timing of 0.5.
 */
#include "screens/widgets/ellipsis.h"

#include <string_view>

#include "engine/core/time.h"

namespace shamble {

void Ellipsis::Update() {
  timer -= engine::Time::unscaledDeltaTime();
  if (timer > 0.0f) return;
  timer += timing;
  static constexpr std::string_view kDots[] = {"", ".", "..", "..."};
  if (engine::TextLabel* l = label.get()) l->setTextView(kDots[count & 3]);
  count = (count + 1) % 4;
}

}  // namespace shamble

/*
 * Writes and colours the signed number, then drives the animator; the bracketed form returns
 * before that.
 */
#include "screens/widgets/counter.h"

#include <string>

namespace shamble {

void Counter::Init(int delta) {
  engine::TextLabel* l = label.get();
  if (!l) return;
  l->setColor(delta < 0 ? negativeColour : positiveColour);
  // The minus sign comes from to_string, so just the plus is added; 0 gives "+0".
  std::string text = delta >= 0 ? "+" : "";
  text.append(std::to_string(delta));
  if (brakets) {
    l->setText("(" + text + ")");
    return;
  }
  l->setText(std::move(text));
  engine::Animator* a = animator.get();
  if (!a || !a->gameObject()->activeInHierarchy()) return;
  // Set before the trigger, so the transition it starts sees the right sign.
  a->SetBool("Positive", delta >= 0);
  if (replace)
    a->SetTrigger(delta >= 0 ? "Count Up" : "Count Down");
  else
    a->SetTrigger("Go");
}

}  // namespace shamble

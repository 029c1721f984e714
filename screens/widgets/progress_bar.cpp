#include "screens/widgets/progress_bar.h"

#include <cmath>

namespace shamble {

void ProgressBar::ReadMinWidth() {
  if (minWidthRead_) return;
  if (engine::RectTransform* f = filling.get()) {
    minWidth = f->sizeDelta.x();
    minWidthRead_ = true;
  }
}

void ProgressBar::SetProgress(float progress) {
  // A call before the bar's first frame still keeps the authored width as the least.
  ReadMinWidth();
  engine::RectTransform* f = filling.get();
  if (!f) return;
  if (!std::isfinite(progress)) progress = 0.0f;
  auto* own = gameObject()->GetComponent<engine::RectTransform>();
  float width = (own ? own->rectWidth() : 0.0f) * progress;
  if (width > 0.0f && width < minWidth) width = minWidth;
  f->sizeDelta = engine::Vector2{width, 0.0f};
}

}  // namespace shamble

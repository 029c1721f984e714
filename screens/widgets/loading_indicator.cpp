/*
 * Fades a background and an icon together and spins the icon while visible. Show and Hide both go
 * through Fade; after a Hide, FinishHide waits out the fade before it deactivates the images and
 * clears `isVisible`.
 */
#include "screens/widgets/loading_indicator.h"

#include "engine/core/time.h"
#include "engine/ui/tween.h"

namespace shamble {

namespace {

void Fade(engine::Image* image, float from, float to) {
  if (!image) return;
  // Ends a fade still running on this image, as two tweens would both write its alpha.
  engine::Tween::Kill(image->gameObject());
  image->gameObject()->SetActive(true);
  image->setAlpha(from);
  // Runs on real time like the wait in FinishHide, so the fade also ends while game time stands
  // still.
  engine::Tween::Alpha(image, to, LoadingIndicator::kFade).setIgnoreTimeScale(true);
}

void SetShown(engine::Image* image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

void LoadingIndicator::Init() {
  Singleton::Init();
  isVisible = false;
  SetShown(background.get(), false);
  SetShown(loadingIcon.get(), false);
  if (engine::Image* b = background.get()) b->setEnabled(true);
}

void LoadingIndicator::Show() {
  if (isVisible) return;
  isVisible = true;
  gameObject()->SetAsLastSibling();
  Fade(background.get(), 0.0f, 1.0f);
  Fade(loadingIcon.get(), 0.0f, 1.0f);
}

void LoadingIndicator::Hide() {
  if (!isVisible) return;
  // `isVisible` stays true here, so the icon keeps turning while it fades.
  Fade(background.get(), 1.0f, 0.0f);
  Fade(loadingIcon.get(), 1.0f, 0.0f);
  StartSequence(FinishHide());
}

engine::Sequence LoadingIndicator::FinishHide() {
  co_await engine::WaitRealSeconds(kFade);
  isVisible = false;
  SetShown(background.get(), false);
  SetShown(loadingIcon.get(), false);
}

void LoadingIndicator::Update() {
  engine::Image* icon = loadingIcon.get();
  if (!isVisible || !icon) return;
  icon->transform().Rotate({0, 0, kTurnDegreesPerSecond * engine::Time::unscaledDeltaTime()});
}

}  // namespace shamble

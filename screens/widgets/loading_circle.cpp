/*
 * Turns its rectangle each frame and lets two events switch its object on and off. The listeners
 * stay registered while the object is inactive, since OnDestroy is what removes them; otherwise
 * "StartLoading" could not bring it back.
 */
#include "screens/widgets/loading_circle.h"

#include "engine/core/time.h"
#include "foundation/core/event_manager.h"

namespace shamble {

void LoadingCircle::Start() {
  rectComponent = GetComponent<engine::RectTransform>();
  // Keeps a repeated Start from registering twice; OnDestroy reads the same flag.
  if (listening_) return;
  EventManager::StartListening("StartLoading", this, &LoadingCircle::Show);
  EventManager::StartListening("StopLoading", this, &LoadingCircle::Stop);
  listening_ = true;
}

void LoadingCircle::Show() {
  gameObject()->SetActive(true);
}

void LoadingCircle::Stop() {
  gameObject()->SetActive(false);
}

void LoadingCircle::Update() {
  if (engine::RectTransform* r = rectComponent.get())
    r->transform().Rotate({0, 0, rotateSpeed * engine::Time::unscaledDeltaTime()});
}

void LoadingCircle::OnDestroy() {
  if (!listening_) return;
  EventManager::StopListening("StartLoading", this, &LoadingCircle::Show);
  EventManager::StopListening("StopLoading", this, &LoadingCircle::Stop);
  listening_ = false;
}

}  // namespace shamble

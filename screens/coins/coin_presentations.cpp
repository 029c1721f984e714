/*
 * Finds the two coin displays under the canvas tagged "UICanvas" and passes a reward to one of
 * them: the flying coins for the HUD, the header's rollout otherwise. The lookups follow fixed
 * child names and keep what they find in static references, so renaming an object on a path makes
 * its lookup come back empty. ProjectToCanvas turns a world point into the space that Present
 * expects for a HUD start.
 */
#include "screens/coins/coin_presentations.h"

#include <string>

#include "engine/core/object.h"
#include "engine/presentation/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "screens/coins/coin_presentation.h"
#include "screens/coins/header_coin_rollout.h"

namespace shamble {

namespace {

const std::string kCanvasTag = "UICanvas";

// The canvas's object, looked up again only once the one found is gone (a coin costs no search).
engine::GameObject* UiCanvas() {
  static engine::Ref<engine::GameObject> found;
  if (engine::GameObject* g = found.get()) return g;
  std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag(kCanvasTag);
  found = tagged.empty() ? nullptr : tagged.front();
  return found.get();
}

engine::GameObject* Under(engine::GameObject* from, std::initializer_list<const char*> path) {
  for (const char* name : path) {
    if (!from) return nullptr;
    from = from->FindChild(name);
  }
  return from;
}

}  // namespace

CoinPresentation* CoinPresentations::Spawner() {
  static engine::Ref<CoinPresentation> found;
  if (CoinPresentation* p = found.get()) return p;
  engine::GameObject* spawner = Under(UiCanvas(), {"NotchPosition", "CoinSpawner"});
  // A failed lookup leaves the reference empty, so the next call searches again and can pick up a
  // spawner created later.
  found = spawner ? spawner->GetComponent<CoinPresentation>() : nullptr;
  return found.get();
}

HeaderCoinRollout* CoinPresentations::Rollout() {
  static engine::Ref<HeaderCoinRollout> found;
  if (HeaderCoinRollout* r = found.get()) return r;
  engine::GameObject* panel =
      Under(UiCanvas(), {"NotchPosition", "Header", "CoinsContainer", "RewardPresentation"});
  found = panel ? panel->GetComponent<HeaderCoinRollout>() : nullptr;
  return found.get();
}

void CoinPresentations::Present(int amount, const engine::Vector3& startPosition, bool inHUD,
                                PresentationDone done) {
  if (inHUD) {
    if (CoinPresentation* spawner = Spawner()) {
      // Above every panel of "NotchPosition".
      spawner->gameObject()->SetAsLastSibling();
      spawner->StartPresentation(amount, startPosition, false, true, std::move(done));
      return;
    }
  } else if (HeaderCoinRollout* rollout = Rollout()) {
    rollout->StartCoinReward(amount, std::move(done));
    return;
  }
  // Reached when the display for the chosen mode is missing; neither mode falls back to the other.
  // The callback is moved only in branches that return, so it is still intact here.
  if (done) done(false);
}

engine::Vector3 CoinPresentations::ProjectToCanvas(const engine::Vector3& world) {
  engine::GameObject* canvasObject = UiCanvas();
  engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
  engine::RectTransform* rect = canvas ? canvas->rect() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!rect) return {};
  // Without a main camera the world point is ignored: a 1920 by 1080 canvas gives (960, 540).
  if (!camera) {
    const engine::Vector2 size = rect->rectSize();
    return {size.x * 0.5f, size.y * 0.5f, 0};
  }
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  const engine::Vector2 local = rect->ScreenToLocal({screen.x, screen.y});
  return {local.x, local.y, 0};
}

}  // namespace shamble

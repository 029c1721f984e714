/*
 * Flies pooled coin images from a start point to the HUD or header target and reports when they
 * land. StartPresentation sets both end points and the count, Spawning then starts one CoinFlight
 * for each coin, and a flight that runs to its end finishes in Arrived. startPos, endPos and
 * remainingCount belong to the latest presentation, while flights_ keeps a countdown for each
 * caller that passed a callback. pendingCoins_ counts coins not shown yet and activeCoinInstances
 * holds those in view.
 */
#include "screens/coins/coin_presentation.h"

#include <algorithm>

#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "engine/presentation/particles.h"
#include "engine/services/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/util/utility_functions.h"

namespace shamble {

namespace {

const std::string kCurrencyUpdate = "CurrencyUpdateForPresentation";
const std::string kPresentationDone = "OnPresentationDone";

}  // namespace

void CoinPresentation::Awake() {
  inputBlocker = gameObject()->GetComponent<engine::Image>();
  if (!inputBlocker) {
    // Only catches touches: it is not seen.
    inputBlocker = gameObject()->AddComponent<engine::Image>();
    inputBlocker->setColor({0, 0, 0, 0});
  }
  inputBlocker->setEnabled(false);
}

void CoinPresentation::Start() {
  EnsurePool();
}

void CoinPresentation::EnsurePool() {
  // Start and StartPresentation both call this, so a presentation that comes before Start builds
  // the pool and the later call does nothing.
  if (!coinInstances.empty()) return;
  engine::RectTransform* self = gameObject()->GetComponent<engine::RectTransform>();
  if (!self) self = gameObject()->AddComponent<engine::RectTransform>();
  const engine::Vector2 pivot = self->pivot;
  const int uiLayer = engine::LayerMask::NameToLayer("UI");
  coinInstances.reserve(maximumCoinTextures);
  activeCoinInstances.reserve(4 * maximumCoinTextures);
  flights_.reserve(16);
  for (int i = 0; i < maximumCoinTextures; ++i) {
    auto* coin = engine::GameObject::Create("Coin", gameObject());
    coin->SetActive(false);
    auto* rect = coin->AddComponent<engine::RectTransform>();
    // Anchored at the presentation's pivot: a coin's anchored position is a point of its space.
    rect->anchorMin = pivot;
    rect->anchorMax = pivot;
    // With both anchors on one point, sizeDelta is the coin's full size; scaled by 0.1 to 0.3 it
    // shows at 25.6 to 76.8 units.
    rect->sizeDelta = {256, 256};
    auto* image = coin->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->sprite = rewardImage;
    image->setRaycastTarget(false);
    engine::ParticleSystem* particles = nullptr;
    if (!particleTemplate.empty())
      if (engine::GameObject* trail = engine::Templates::Instantiate(particleTemplate, coin))
        particles = trail->GetComponentInChildren<engine::ParticleSystem>();
    if (uiLayer >= 0) UtilityFunctions::SetLayerRecursively(coin, uiLayer);
    coinInstances.push_back({coin, image, particles, {}});
  }
}

bool CoinPresentation::inputBlocked() const {
  return inputBlocker && inputBlocker->enabled();
}

engine::Vector3 CoinPresentation::ToLocal(engine::Vector2 canvasPoint) const {
  const engine::RectTransform* self = gameObject()->GetComponent<engine::RectTransform>();
  const engine::Vector2 p = self ? self->CanvasFrame().Inverse(canvasPoint) : canvasPoint;
  return {p.x, p.y, 0};
}

engine::Vector2 CoinPresentation::CanvasPointOf(engine::GameObject* target) const {
  if (!target) return {0, 0};
  if (auto* rect = target->GetComponent<engine::RectTransform>()) return rect->canvasPosition();
  const engine::Vector3 p = target->transform().position();
  return {p.x, p.y};
}

void CoinPresentation::StartPresentation(int amount, engine::Vector3 startObjPos, bool adjust, bool inHUD,
                                         PresentationDone done) {
  if (!isActiveAndEnabled()) {
    if (done) done(false);
    return;
  }
  EnsurePool();
  engine::Vector2 startCanvas{startObjPos.x, startObjPos.y};
  if (inHUD) {
    inputBlocker->setEnabled(false);
    // The start is a point of the UI canvas's rectangle: through the canvas into this space, like
    // the end (both ends stay in the presentation's own space).
    const engine::RectTransform* self = gameObject()->GetComponent<engine::RectTransform>();
    if (const engine::Canvas* canvas = self ? self->canvas() : nullptr)
      startCanvas = canvas->rect()->CanvasFrame().Apply(startCanvas);
    endPos = ToLocal(CanvasPointOf(hud_coin.get()));
    adjust = true;
  } else {
    inputBlocker->setEnabled(true);
    endPos = ToLocal(CanvasPointOf(header.get()));
  }
  startPos = ToLocal(startCanvas);
  // The lift is added after ToLocal, so it is 100 or 200 units of the presentation's own space,
  // not of the canvas.
  if (adjust) startPos.y += inHUD ? 100.0f : 200.0f;
  // The count is held to 0..16: -5 gives 0 and 40 gives 16, so one presentation never takes the
  // same pool coin twice.
  remainingCount = std::clamp(amount, 0, maximumCoinTextures);
  std::uint32_t flight = 0;
  if (done) {
    flight = nextFlight_++;
    // Id 0 means that no callback waits, so the counter skips it when it wraps.
    if (nextFlight_ == 0) nextFlight_ = 1;
    flights_.push_back({flight, remainingCount, std::move(done)});
  }
  pendingCoins_ += remainingCount;
  StartSequence(Spawning(remainingCount, flight));
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(presentationClip);
  // The empty record makes Arrived skip the coin part; the countdown goes from 0 to -1, which
  // passes its <= 0 test and calls done(true). Spawning still runs with a count of 0, so the
  // currency event is sent as well.
  if (remainingCount == 0) {
    // Nothing flies: done now, and the blocker goes once nothing else is in the air.
    if (flight) Arrived({}, flight);
    if (activeCoinInstances.empty() && pendingCoins_ == 0) inputBlocker->setEnabled(false);
  }
}

engine::Sequence CoinPresentation::Spawning(int count, std::uint32_t flight) {
  co_await engine::WaitRealSeconds(engine::Random::Range(0.2f, 0.3f));
  for (int i = 0; i < count; ++i) {
    // The index starts at -1, so the first coin is 0, and 15 is followed by 0. It carries on from
    // one presentation to the next.
    currentIndex = (currentIndex + 1) % maximumCoinTextures;
    StartSequence(CoinFlight(coinInstances[static_cast<std::size_t>(currentIndex)], flight));
  }
  StartSequence(CurrencyUpdate());
}

engine::Sequence CoinPresentation::CurrencyUpdate() {
  co_await engine::WaitRealSeconds(0.2);
  EventManager::TriggerEvent(kCurrencyUpdate);
}

engine::Sequence CoinPresentation::CoinFlight(CoinInstanceData record, std::uint32_t flight) {
  co_await engine::WaitRealSeconds(engine::Random::Range(0.01f, 0.2f));
  --pendingCoins_;
  engine::GameObject* coin = record.coinObject;
  coin->SetActive(true);
  record.anim = {};
  activeCoinInstances.push_back(record);
  auto* rect = coin->GetComponent<engine::RectTransform>();
  // remainingCount is the latest presentation's total and does not fall as coins land. A lone coin
  // skips the burst and gets the full 0.3 scale.
  const bool single = remainingCount < 2;
  const engine::Vector3 start = startPos;
  const float scale = single ? maxSize : engine::Random::Range(minSize, maxSize);
  coin->transform().setLocalScale({scale, scale, scale});
  rect->anchoredPosition = engine::Vector2{single ? start.x - 25.0f : start.x, start.y};
  if (record.particleSystem) record.particleSystem->Play();
  if (!single) {
    const engine::Vector3 burst[2] = {
        {start.x, start.y, 0},
        {start.x + engine::Random::Range(-50.0f, 50.0f), start.y + engine::Random::Range(-50.0f, 50.0f), 0}};
    // The tweens ignore the time scale, like the real-second waits around them, so coins keep
    // flying while game time is stopped.
    record.anim = engine::Tween::Path(coin, burst, 2, 0.2f, engine::PathKind::Linear)
                      .setIgnoreTimeScale(true)
                      .setOrientToPath2d(true);
    const engine::TweenHandle h = record.anim;
    co_await engine::WaitUntil([h] { return !h.running(); });
  }
  co_await engine::WaitRealSeconds(0.1);
  const float duration = engine::Random::Range(0.4f, 0.6f);
  const engine::Vector2 at = rect->anchoredPosition;
  const engine::Vector3 here{at.x, at.y, 0};
  const engine::Vector3 end = endPos;
  if (single) {
    const engine::Vector3 path[2] = {here, end};
    record.anim = engine::Tween::Path(coin, path, 2, duration, engine::PathKind::CatmullRom)
                      .setIgnoreTimeScale(true)
                      .setOrientToPath2d(true);
  } else {
    // The middle point lies halfway back to the start: with a start of (0, 0) and a burst that
    // ended at (40, -20) it is (20, -10), so the coin swings back before it heads for the target.
    const engine::Vector3 path[3] = {here, {(start.x + here.x) * 0.5f, (start.y + here.y) * 0.5f, 0}, end};
    record.anim = engine::Tween::Path(coin, path, 3, duration, engine::PathKind::CatmullRom)
                      .setIgnoreTimeScale(true)
                      .setOrientToPath2d(true);
  }
  const engine::TweenHandle h = record.anim;
  co_await engine::WaitUntil([h] { return !h.running(); });
  Arrived(record, flight);
}

void CoinPresentation::Arrived(CoinInstanceData record, std::uint32_t flight) {
  if (record.coinObject) {
    if (record.particleSystem) record.particleSystem->Stop(true);
    record.coinObject->SetActive(false);
    // The entry in activeCoinInstances was stored with an empty anim, and equality compares the
    // tween id. Without this reset the find would miss the entry and the list would not become
    // empty.
    record.anim = {};
    auto it = std::find(activeCoinInstances.begin(), activeCoinInstances.end(), record);
    if (it != activeCoinInstances.end()) activeCoinInstances.erase(it);
  }
  if (flight) {
    auto f =
        std::find_if(flights_.begin(), flights_.end(), [flight](const Flight& x) { return x.id == flight; });
    if (f != flights_.end() && --f->remaining <= 0) {
      // The callback is moved out and its entry erased first, because done may start another
      // presentation, which appends to flights_ and can invalidate the iterator.
      PresentationDone done = std::move(f->done);
      flights_.erase(f);
      done(true);
    }
  }
  if (record.coinObject && activeCoinInstances.empty()) AllLanded();
}

void CoinPresentation::AllLanded() {
  // The blocker goes first, so listeners of the event find it already off.
  inputBlocker->setEnabled(false);
  EventManager::TriggerEvent(kPresentationDone);
}

void CoinPresentation::OnDisable() {
  for (CoinInstanceData& c : activeCoinInstances)
    if (c.coinObject) c.coinObject->SetActive(false);
  activeCoinInstances.clear();
  pendingCoins_ = 0;
  if (inputBlocker) inputBlocker->setEnabled(false);
  // Swapping empties flights_ before any callback runs, so a callback that touches it cannot
  // disturb the loop. It also takes the reserved capacity away, hence the new reserve.
  std::vector<Flight> cut;
  cut.swap(flights_);
  flights_.reserve(16);
  for (Flight& f : cut) f.done(false);
}

}  // namespace shamble

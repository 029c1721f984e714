/*
 * Draws a trail under touch 0 or mouse button 0 and colours it by what the Swipe reader reports.
 * In Update a press creates the tracer, a hold moves it, and a release schedules its destruction.
 * The tracer stays referenced after the release, so a tap reported while it lingers can still
 * colour it; `tracerReleased_` keeps it from being moved or scheduled twice.
 */
#include "line/input/finger_trace.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/particles.h"
#include "line/input/swipe.h"

namespace shamble {

namespace {
constexpr engine::Color kSwipeColour{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kTapColour{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kLingerSeconds = 1.0f;

// Guards each GetTouch call, since an index is valid only below the current touch count.
bool TouchExists(int i) {
  return i >= 0 && i < engine::Input::touchCount();
}
}  // namespace

bool FingerTrace::InputData::Down() const {
  if (engine::Input::GetMouseButtonDown(inputIndex)) return true;
  return TouchExists(inputIndex) && engine::Input::GetTouch(inputIndex).phase == engine::TouchPhase::Began;
}

bool FingerTrace::InputData::Up() const {
  if (engine::Input::GetMouseButtonUp(inputIndex)) return true;
  if (!TouchExists(inputIndex)) return false;
  const auto phase = engine::Input::GetTouch(inputIndex).phase;
  // A cancelled touch counts as a release, or its trail would stay behind.
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

// Also true in the frames where a touch begins or ends, so Update has to ask Down and Up first.
bool FingerTrace::InputData::Continued() const {
  return engine::Input::GetMouseButton(inputIndex) || TouchExists(inputIndex);
}

// A touch wins over the mouse when both are present.
engine::Vector3 FingerTrace::InputData::Position() const {
  if (TouchExists(inputIndex)) {
    const engine::Vector2 p = engine::Input::GetTouch(inputIndex).position;
    return {p.x, p.y, 0.0f};
  }
  const engine::Vector2 m = engine::Input::mousePosition();
  return {m.x, m.y, 0.0f};
}

engine::Vector3 FingerTrace::WorldPoint(const engine::Vector3& screen) const {
  return debugCamera->ScreenToWorldPoint(screen);
}

void FingerTrace::Colour(const engine::Color& colour) {
  if (!tracer) return;
  // A tracer without a particle system keeps its own look.
  if (auto* particles = tracer->GetComponentInChildren<engine::ParticleSystem>(true))
    particles->startColor = colour;
}

void FingerTrace::Update() {
  const InputData input(0);
  if (input.Down()) {
    searchedThisTouch_ = false;
    // A trail whose release was never seen (the tracer was off at the time) goes the usual way.
    if (tracer && !tracerReleased_) engine::Object::Destroy(tracer.get(), kLingerSeconds);
    // Dropped even when no new trail can be made, so that a later tap does not colour the old one.
    tracer.reset();
    tracerReleased_ = false;
    if (!debugCamera) {
      if (!warnedNoCamera_) engine::Log::Warning("FingerTrace: no debug camera; no trail is drawn");
      warnedNoCamera_ = true;
    } else if (!tracerTemplate.empty()) {
      tracer = engine::Templates::Instantiate(tracerTemplate, WorldPoint(input.Position()),
                                              engine::Quaternion::identity(), gameObject());
    }
  } else if (input.Up()) {
    if (tracer && !tracerReleased_) {
      engine::Object::Destroy(tracer.get(), kLingerSeconds);
      tracerReleased_ = true;
    }
  } else if (input.Continued()) {
    if (tracer && !tracerReleased_) {
      tracer->transform().setPosition(WorldPoint(input.Position()));
      if (!swipe && !searchedThisTouch_) {
        // Looked up at most once per touch, so a scene without a reader costs no search per frame.
        searchedThisTouch_ = true;
        swipe = engine::FindObjectOfType<Swipe>();
      }
      // Asked in each held frame; once green, the trail stays so unless a tap is reported.
      if (swipe && (swipe->SwipeLeft() || swipe->SwipeRight() || swipe->SwipeUp() || swipe->SwipeDown()))
        Colour(kSwipeColour);
    }
  }
  // Outside the branches, so a tap counts in whichever frame the reader reports it.
  if (swipe && swipe->Tap()) Colour(kTapColour);
}

}  // namespace shamble

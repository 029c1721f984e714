/*
 * Collects static helpers for scene objects and interface rectangles, a duration formatter and the
 * global pause. The rectangle and scene helpers keep no state and return quietly on a null
 * pointer. The pause calls drive TimeScaleManager for the clock and AudioManager for the sound,
 * and mirror the result in _pauseGame, which TogglePause reads to choose its direction. An engine
 * reset clears that flag through a hook registered here.
 */
#include "foundation/util/utility_functions.h"

#include "engine/core/engine.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/time/time_scale_manager.h"

namespace shamble {

using engine::Vector2;
using engine::Vector3;

// A named struct, because the header's friend declaration gives it access to the private flag,
// which the hook's lambda would not have by itself.
struct UtilityFunctionsReset {
  static void Run() { UtilityFunctions::_pauseGame = false; }
};

namespace {
// A fresh engine (tests) starts unpaused.
[[maybe_unused]] const bool kResetHook = [] {
  // Registered once, while the program's static objects are initialised, so resetting() has to be
  // usable that early.
  engine::Engine::resetting().Add([] { UtilityFunctionsReset::Run(); });
  return true;
}();
}  // namespace

void UtilityFunctions::SetLayerRecursively(engine::GameObject* obj, int layer) {
  if (!obj) return;
  obj->setLayer(layer);
  for (auto* child : obj->children()) SetLayerRecursively(child, layer);
}

void UtilityFunctions::clearAndDelete(engine::GameObject* obj) {
  if (!obj) return;
  // Looping over the children while destroying them relies on Destroy taking effect at the end of
  // the frame: the list does not shrink under the loop.
  for (auto* child : obj->children()) engine::Object::Destroy(child);
}

void UtilityFunctions::SetWidth(engine::RectTransform* rect, float width) {
  if (!rect) return;
  float w = rect->rectWidth();
  // Dividing by a zero width would put an infinity or NaN into the scale, and later calls multiply
  // the old scale, so it would never recover.
  if (w == 0.0f) return;
  Vector3 s = rect->localScale();
  // The old scale is a factor of the result: with scale 2 and a rectangle width of 200, asking for
  // 100 gives 2 / 200 * 100 = 1.
  rect->setLocalScale({s.x / w * width, s.y, s.z});
}

void UtilityFunctions::SetHeight(engine::RectTransform* rect, float height) {
  if (!rect) return;
  float h = rect->rectHeight();
  if (h == 0.0f) return;
  Vector3 s = rect->localScale();
  rect->setLocalScale({s.x, s.y / h * height, s.z});
}

// The axes are independent, so a rectangle of zero width still gets its height. SetHeight reads
// the scale afresh and so keeps the x that SetWidth has just stored.
void UtilityFunctions::SetExtent(engine::RectTransform* rect, Vector2 size) {
  SetWidth(rect, size.x);
  SetHeight(rect, size.y);
}

void UtilityFunctions::SetAnchor(engine::RectTransform* rect, AnchorPresets preset, int offsetX,
                                 int offsetY) {
  if (!rect) return;
  rect->anchoredPosition = Vector2(static_cast<float>(offsetX), static_cast<float>(offsetY));
  // Anchors are fractions of the parent, (0, 0) being bottom left and (1, 1) top right. Equal min
  // and max pin the rectangle to a point; where they differ, it stretches along that axis, as
  // HorStretchTop does from (0, 1) to (1, 1). A value outside the presets leaves the anchors
  // alone, but the position above is already set.
  auto set = [rect](Vector2 min, Vector2 max) {
    rect->anchorMin = min;
    rect->anchorMax = max;
  };
  switch (preset) {
    case AnchorPresets::TopLeft:
      set({0, 1}, {0, 1});
      break;
    case AnchorPresets::TopCenter:
      set({0.5f, 1}, {0.5f, 1});
      break;
    case AnchorPresets::TopRight:
      set({1, 1}, {1, 1});
      break;
    case AnchorPresets::MiddleLeft:
      set({0, 0.5f}, {0, 0.5f});
      break;
    case AnchorPresets::MiddleCenter:
      set({0.5f, 0.5f}, {0.5f, 0.5f});
      break;
    case AnchorPresets::MiddleRight:
      set({1, 0.5f}, {1, 0.5f});
      break;
    case AnchorPresets::BottomLeft:
      set({0, 0}, {0, 0});
      break;
    case AnchorPresets::BottonCenter:
      set({0.5f, 0}, {0.5f, 0});
      break;
    case AnchorPresets::BottomRight:
      set({1, 0}, {1, 0});
      break;
    case AnchorPresets::BottomStretch:
      break;
    case AnchorPresets::VertStretchLeft:
      set({0, 0}, {0, 1});
      break;
    case AnchorPresets::VertStretchRight:
      set({1, 0}, {1, 1});
      break;
    case AnchorPresets::VertStretchCenter:
      set({0.5f, 0}, {0.5f, 1});
      break;
    case AnchorPresets::HorStretchTop:
      set({0, 1}, {1, 1});
      break;
    case AnchorPresets::HorStretchMiddle:
      set({0, 0.5f}, {1, 0.5f});
      break;
    case AnchorPresets::HorStretchBottom:
      set({0, 0}, {1, 0});
      break;
    case AnchorPresets::StretchAll:
      set({0, 0}, {1, 1});
      break;
  }
}

// Pivots are fractions of the rectangle's own size, counted from its bottom left corner. The
// anchored position is not adjusted to match.
void UtilityFunctions::SetPivot(engine::RectTransform* rect, PivotPresets preset) {
  if (!rect) return;
  switch (preset) {
    case PivotPresets::TopLeft:
      rect->pivot = {0, 1};
      break;
    case PivotPresets::TopCenter:
      rect->pivot = {0.5f, 1};
      break;
    case PivotPresets::TopRight:
      rect->pivot = {1, 1};
      break;
    case PivotPresets::MiddleLeft:
      rect->pivot = {0, 0.5f};
      break;
    case PivotPresets::MiddleCenter:
      rect->pivot = {0.5f, 0.5f};
      break;
    case PivotPresets::MiddleRight:
      rect->pivot = {1, 0.5f};
      break;
    case PivotPresets::BottomLeft:
      rect->pivot = {0, 0};
      break;
    case PivotPresets::BottomCenter:
      rect->pivot = {0.5f, 0};
      break;
    case PivotPresets::BottomRight:
      rect->pivot = {1, 0};
      break;
  }
}

void UtilityFunctions::PauseGame() {
  TimeScaleManager::Pause(PauseReason::TogglePauseGame);
  // There may be no audio manager; the clock and the flag change all the same.
  if (auto* audio = AudioManager::Instance()) audio->PauseGameAudio(true);
  _pauseGame = true;
}

void UtilityFunctions::UnPauseGame() {
  TimeScaleManager::Resume(PauseReason::TogglePauseGame);
  if (auto* audio = AudioManager::Instance()) audio->PauseGameAudio(false);
  _pauseGame = false;
}

void UtilityFunctions::PauseGame(PauseReason reason) {
  TimeScaleManager::Pause(reason);
  if (auto* audio = AudioManager::Instance()) audio->PauseGameAudio(true);
  _pauseGame = true;
}

void UtilityFunctions::UnPauseGame(PauseReason reason) {
  TimeScaleManager::Resume(reason);
  // Asked after this reason is released, so that it does not count itself. With two reasons held,
  // releasing the first returns here with the audio still paused and the flag still true;
  // releasing the second passes on and clears both.
  if (TimeScaleManager::AnyHeld()) return;
  if (auto* audio = AudioManager::Instance()) audio->PauseGameAudio(false);
  _pauseGame = false;
}

void UtilityFunctions::TogglePause() {
  if (_pauseGame)
    UnPauseGame();
  else
    PauseGame();
}

// Splits the time by successive remainders: 93784 gives 1 day, 2 hours, 3 minutes and 4 seconds,
// shown as "1d 2h 3m" because seconds appear only below one hour.
std::string UtilityFunctions::FormatSecondsIntoTimeString(int totalSeconds) {
  const int t = totalSeconds < 0 ? 0 : totalSeconds;
  const int days = t / 86400;
  const int s = t % 86400;
  const int hours = s / 3600;
  const int r = s % 3600;
  const int minutes = r / 60;
  const int seconds = r % 60;
  std::string text;
  if (t >= 86400) text += std::to_string(days) + "d ";
  // A larger unit forces the smaller ones after it, zeros included: 86400 gives "1d 0h 0m" and
  // 3600 gives "1h 0m".
  if (t >= 86400 || s >= 3600) text += std::to_string(hours) + "h ";
  if (t >= 86400 || s >= 3600 || r >= 60) text += std::to_string(minutes) + "m";
  if (days == 0 && hours == 0) {
    // The minutes carry no trailing space, so it is added here: 60 gives "1m 0s". With no minutes
    // the text is still empty, and 0 gives "0s".
    if (!text.empty()) text += " ";
    text += std::to_string(seconds) + "s";
  }
  return text;
}

}  // namespace shamble

// Taps on the running game's interface, the way a finger gives them: finger 0 down at the middle of
// the element at a path under the "UICanvas" object and up the next frame, through the engine's hit
// test (a panel or popup in front takes it).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace shamble::test_support {

// The screen pixel at the middle of the element at `path` under the canvas ("NotchPosition/...").
inline engine::Vector2 UiCentre(const std::string& path) {
  engine::GameObject* canvas = engine::UiLookup::FindWithTag("UICanvas");
  auto* r = canvas ? engine::UiLookup::GetTransform(canvas, path) : nullptr;
  EXPECT_NE(r, nullptr) << path;
  if (!r) return {-1, -1};
  engine::Vector2 c[4];
  r->GetScreenCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

inline void TapAt(engine::Vector2 at) {
  engine::Input::MouseDown(at);
  engine::Engine::RunFrames(1);
  engine::Input::MouseUp(at);
  engine::Engine::RunFrames(1);
}

// Taps the element, then runs `settleFrames` more frames (an animated button fires 0.15 s into its
// click; a screen-link button at once).
inline void TapUi(const std::string& path, int settleFrames = 12) {
  TapAt(UiCentre(path));
  engine::Engine::RunFrames(settleFrames);
}

// The element paths a run taps.
inline constexpr const char* kPlay = "NotchPosition/MainScreen/Play";
inline constexpr const char* kPayToContinue = "NotchPosition/GameOver/PayToContinue_Button";
inline constexpr const char* kNoThanks = "NotchPosition/GameOver/NoThanks_Button";
inline constexpr const char* kResultsContinue = "NotchPosition/PostMatch/Continue_Button";
inline constexpr const char* kCollectionPlay = "NotchPosition/ZombieCollection/Play";

}  // namespace shamble::test_support

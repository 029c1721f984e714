// Scene-tree chores (layer of a subtree, removing children), scaling and anchoring of interface
// rectangles, the global game pause and the duration text of countdowns.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "foundation/time/time_scale_manager.h"

namespace shamble {

class UtilityFunctions {
 public:
  enum class AnchorPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
  };
  enum class PivotPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
  };

  // The layer of the object and, depth first in child order, of every descendant.
  static void SetLayerRecursively(engine::GameObject* obj, int layer);
  // Destroys every direct child (at the end of the frame: until then they are still counted).
  static void clearAndDelete(engine::GameObject* obj);
  static void clearAndDelete(engine::Transform& transform) { clearAndDelete(transform.gameObject()); }

  // Local scale x (y) := old scale / rectangle width (height) × the wanted size. A rectangle of size
  // 0 leaves that axis alone.
  static void SetWidth(engine::RectTransform* rect, float width);
  static void SetHeight(engine::RectTransform* rect, float height);
  static void SetExtent(engine::RectTransform* rect, engine::Vector2 size);
  // Anchored position := (offsetX, offsetY), then the preset's anchors (BottomStretch keeps them).
  static void SetAnchor(engine::RectTransform* rect, AnchorPresets preset, int offsetX = 0, int offsetY = 0);
  // The preset's pivot; a value outside the presets changes nothing.
  static void SetPivot(engine::RectTransform* rect, PivotPresets preset);

  // Stops the game clock and the game's audio (the pooled character and world sounds).
  static void PauseGame();
  static void UnPauseGame();
  static void TogglePause();
  static bool IsGamePaused() { return _pauseGame; }
  // The same for a screen that holds a pause reason of its own: the clock and the audio resume only
  // when no reason is held any more.
  static void PauseGame(PauseReason reason);
  static void UnPauseGame(PauseReason reason);

  // "1d 2h 3m", "2h 3m", "3m 4s" or "4s" (no leading zeros); negative durations count as 0.
  static std::string FormatSecondsIntoTimeString(int totalSeconds);

 private:
  static inline bool _pauseGame = false;
  friend struct UtilityFunctionsReset;
};

}  // namespace shamble

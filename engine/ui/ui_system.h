// The interface layer's frame step: pointer events, tweens and layout, run by the engine once per
// frame after the late updates and before the render.
#pragma once

namespace engine {

class GameObject;

class UiSystem {
 public:
  // Installs the frame step on the engine (once; the first canvas or tween does it).
  static void EnsureInstalled();
  // One frame: pointer events, then tweens, then layout and text shaping for what changed.
  static void Step();
  // Lays out and shapes now what was marked dirty (drawing and hit tests call it first).
  static void Layout();
  // Asks for a layout of everything before the next draw or hit test.
  static void MarkLayoutDirty();
  // Asks for the layout of one object and its parent (and of its children when `sizing`: its size
  // changed) before the next draw or hit test.
  static void MarkDirty(GameObject* obj, bool sizing);
  static bool layoutDirty();
  // How many layout passes ran (tests check an unchanged canvas costs none).
  static long layoutPasses();
};

}  // namespace engine

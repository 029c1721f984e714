// Tweens: a target's position, local position (or one axis of it), scale, rotation, a path through
// points, a graphic's alpha or a plain value, eased over a duration on scaled or real time. A tween
// whose target is destroyed stops without its completion callback.
//
//   Tween::Scale(content, Vector3::one(), 0.3f).setEase(Ease::BackOut).setIgnoreTimeScale(true)
//       .setOnComplete([this] { opened = true; });
//
// Easing maths from tweeny (Debian libtweeny-dev); "flash" is ours. Tweens advance in the UI step
// (after the late updates); storage is kept between frames, so a running tween allocates nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Graphic;

enum class Ease { Linear, SineOut, BackOut, ElasticOut, Flash, CircOut, CircIn, SineIn };
enum class PathKind { Linear, CatmullRom };

// The eased share (0..1 in, may overshoot out) for an easing; `flashes` counts the flash's blinks.
float Eased(Ease ease, float t, int flashes = 3);

enum class TweenKind { Move, MoveLocal, MoveAxis, Scale, Rotate, Path, Alpha, Value };

// What a running tween does, as tests and tools read it (a screen's "content tween to x over 1 s").
struct TweenInfo {
  std::uint32_t id = 0;
  TweenKind kind = TweenKind::Value;
  GameObject* target = nullptr;
  // The end value (a path: its last point; an alpha or a value: x); `axis` for one-axis moves.
  Vector3 to;
  int axis = 0;
  float duration = 0, delay = 0, elapsed = 0;
  Ease ease = Ease::Linear;
  bool realTime = false;
  int loops = 0;
  bool pingPong = false;
};

// A handle to a tween that may already be over; setters on a finished tween do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  // The tween with this id (0: none).
  explicit TweenHandle(std::uint32_t id) : id_(id) {}
  TweenHandle& setEase(Ease e);
  // True: runs on real time (goes on while the game is paused). Default: scaled game time.
  TweenHandle& setIgnoreTimeScale(bool on);
  TweenHandle& setDelay(float seconds);
  // Called once when the tween reaches its end (not when killed or when its target goes).
  TweenHandle& setOnComplete(std::function<void()> fn);
  // Repeats (-1: for ever); ping-pong goes back and forth.
  TweenHandle& setLoops(int count, bool pingPong);
  TweenHandle& setFlashes(int n);
  // A path tween turns its target in the screen's plane (local z rotation) so that its x axis
  // points the way it travels; other tweens ignore it.
  TweenHandle& setOrientToPath2d(bool on);
  bool running() const;
  void Kill();
  std::uint32_t id() const { return id_; }

 private:
  std::uint32_t id_ = 0;
};

class Tween {
 public:
  // World position (a UI object: its pivot in canvas units).
  static TweenHandle Move(GameObject* target, Vector3 to, float duration);
  // Local position (a UI object: its anchored position, z its local z).
  static TweenHandle MoveLocal(GameObject* target, Vector3 to, float duration);
  // One axis (0 x, 1 y, 2 z) of the local position; the others are left alone.
  static TweenHandle MoveLocalAxis(GameObject* target, int axis, float to, float duration);
  static TweenHandle MoveLocalX(GameObject* target, float to, float duration) {
    return MoveLocalAxis(target, 0, to, duration);
  }
  static TweenHandle Scale(GameObject* target, Vector3 to, float duration);
  // Local Euler angles, each angle eased from where it is to `eulerTo`.
  static TweenHandle RotateLocal(GameObject* target, Vector3 eulerTo, float duration);
  // Local position along the points (2 to kMaxPathPoints), at an even speed (10 samples per
  // segment); Catmull-Rom passes through every point smoothly.
  static constexpr int kMaxPathPoints = 8;
  static TweenHandle Path(GameObject* target, const Vector3* points, int count, float duration,
                          PathKind kind);
  static TweenHandle Alpha(Graphic* target, float to, float duration);
  // A value from `from` to `to` given to `onUpdate` each frame, owned by `owner` (it dies with it).
  static TweenHandle Value(GameObject* owner, float from, float to, float duration,
                           std::function<void(float)> onUpdate);

  // Stops every tween of the target, without callbacks.
  static void Kill(GameObject* target);
  static bool IsTweening(GameObject* target);
  static int activeCount();
  // The running tweens of `target` (of every target when nullptr), oldest first, into `out`.
  static void Running(GameObject* target, std::vector<TweenInfo>& out);
  // A point on a path at share t (0..1) by the same rule the path tween uses.
  static Vector3 PathPoint(const Vector3* points, int count, PathKind kind, float t);

  // Advances every tween one frame (the UI step calls this).
  static void Step();
  // Drops every tween (engine reset).
  static void Clear();
};

}  // namespace engine

// Particle systems, trails and lines. Headless they keep state and timing (what plays, for how long,
// which particles are still alive); the window draws them later.
//
// A particle system emits while it plays: for `duration` seconds, or round and round when it loops.
// Each particle lives `startLifetime` seconds, so a system stays alive until the last one emitted
// has died: startLifetime after Stop, or duration + startLifetime after Play when it does not loop.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/presentation/renderer.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Per-particle values for Emit that replace the system's start values.
struct EmitParams {
  std::optional<float> startSize;
  std::optional<float> startLifetime;
  std::optional<Vector3> velocity;
  std::optional<float> angularVelocity;
  std::optional<Color> startColor;
};

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;
  bool loop = true;
  float startLifetime = 5.0f;
  float startSize = 1.0f;
  Color startColor;
  // Plays whenever its object becomes active.
  bool playOnAwake = true;
  // Runs on the real clock (while the game is paused) rather than game time.
  bool useUnscaledTime = false;

  // Starts emitting from the beginning (or resumes after Pause); a playing system goes on as it was.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes every particle now; a playing system goes on emitting new ones.
  void Clear(bool withChildren = true);
  // Emits `count` particles at once (playing or not).
  void Emit(int count);
  void Emit(const EmitParams& params, int count);
  // Moves the system forward by `seconds` (the frame does this; tests may too).
  void Simulate(float seconds, bool withChildren = true);

  // Started and not stopped; a system that does not loop stops by itself once its particles died.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return emitting_ && !paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  // Playing, or particles remain; with children, any particle system below it counts too.
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current emission cycle.
  float time() const { return cycle_; }
  // Every particle emitted by Emit since creation, and the values of the last Emit.
  int emittedCount() const { return emitted_; }
  const EmitParams& lastEmitParams() const { return lastEmit_; }

  // Whenever its object becomes active: plays when playOnAwake is set.
  void OnEnable() override;
  // Each frame: advances by scaled (or real) frame time.
  void Update() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F fn);
  void PlaySelf();
  void StepSelf(float seconds);
  bool AliveSelf() const { return playing_ || clock_ < aliveUntil_; }

  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float cycle_ = 0.0f;       // time into the emission cycle
  double clock_ = 0.0;       // the system's own time since creation
  double aliveUntil_ = 0.0;  // when the last particle emitted dies
  int emitted_ = 0;
  EmitParams lastEmit_;
};

// A ribbon behind a moving object: while emitting, its object's position is added each frame it has
// moved at least minVertexDistance, and points older than `time` seconds fall away.
class TrailRenderer : public RendererComponent {
 public:
  float time = 5.0f;
  float minVertexDistance = 0.1f;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor;
  Color endColor;
  bool emitting = true;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Oldest first; the origin for an index out of range.
  Vector3 GetPosition(int index) const;
  std::vector<Vector3> positions() const;
  void AddPosition(const Vector3& p);
  // Removes every point (a trail teleported with its object leaves no streak).
  void Clear() { points_.clear(); }
  // Sizes the point storage once: room for every point `time` seconds can hold at 60 frames a second
  // while the game runs at `slowestTimeScale` or faster (a slow motion packs more frames into those
  // seconds). Once that room is full the oldest point gives way, so the trail never grows in play.
  // Pooled trails call it once `time` is set; the first LateUpdate does it at normal speed otherwise.
  void KeepRoom(float slowestTimeScale = 1.0f);
  // The most points the trail holds (0 before KeepRoom).
  int maxPositions() const { return static_cast<int>(maxPoints_); }

  // After every Update and the frame's sequences: adds the object's position, drops old points.
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::vector<Point> points_;
  std::size_t maxPoints_ = 0;
};

// A polyline through the positions it is given.
class LineRenderer : public RendererComponent {
 public:
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor;
  Color endColor;
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or cuts the end off (negative counts as 0).
  void setPositionCount(int n);
  // The origin for an index out of range.
  Vector3 GetPosition(int index) const;
  // Ignored for an index out of range.
  void SetPosition(int index, const Vector3& p);
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> p) { positions_ = std::move(p); }
  void Clear() { positions_.clear(); }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine

// Particle systems, trails and lines. Headless they keep state and timing (what plays, for how long,
// which particles are still alive); the window draws them later.
//
// A particle system emits while it plays: for `duration` seconds, or round and round when it loops.
// Each particle lives `startLifetime` seconds, so a system stays alive until the last one emitted
// has died: startLifetime after Stop, or duration + startLifetime after Play when it does not loop.
//
// The particles it holds one by one (the burst at each start and those given to Emit) move in world
// space: they leave the object's position along its up axis at `startSpeed`, fall by gravity times
// `gravityModifier`, and with `collideWithGround` they hit the ground plane (y = groundHeight). Each
// hit is told to every component of the object that derives from ParticleCollisionReceiver.
#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/presentation/renderer.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
// What a system does once it has stopped and its last particle died: nothing, or switch its object off
// (an effect that ends by itself goes back to its pool).
enum class ParticleSystemStopAction { None, Disable };

// Taken by a component on a particle system's object that wants to hear of its particles' collisions.
class ParticleCollisionReceiver {
 public:
  virtual ~ParticleCollisionReceiver() = default;
  // From the system's simulation step (its Update, or Simulate), once per particle hit, on every such
  // component of the object whether enabled or not; `other` is the object hit, nullptr for the ground.
  virtual void OnParticleCollision(GameObject* other) = 0;
};

// One particle the system moves: world position and velocity, seconds lived and to live.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 0.0f;
  bool resting = false;  // lies on the ground: moves and collides no more
};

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
  // Taken in the step in which the system, having played, is no longer alive.
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

  // Motion. Particles start at the object's position moving at startSpeed along its up axis tilted by
  // up to `spreadAngle` degrees (spread evenly round it; 0: all straight along it), and gravity
  // (9.81 m/s² down) pulls them by gravityModifier.
  float startSpeed = 0.0f;
  float spreadAngle = 0.0f;
  float gravityModifier = 0.0f;
  // Particles emitted at once each time the system starts playing from the beginning.
  int burstCount = 0;
  // At most this many particles are held; further emissions are not tracked one by one.
  int maxParticles = 256;

  // Collision with the ground plane: a particle that comes down through y = groundHeight is put on it
  // and reported; it rebounds with `bounce` times its downward speed, and comes to rest (and stays) once
  // the rebound is too weak to lift it again. A particle that starts below the ground never hits it.
  bool collideWithGround = false;
  float groundHeight = 0.0f;
  float bounce = 0.0f;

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
  // Makes room for maxParticles particles, so emitting never allocates (pooled effects call it once
  // set up; the first emission does it otherwise).
  void KeepRoom() { particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles))); }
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
  // The live particles held one by one (oldest first until one dies), and how many hit something.
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  int collisionCount() const { return collisions_; }

  // Whenever its object becomes active: plays when playOnAwake is set.
  void OnEnable() override;
  // Each frame: advances by scaled (or real) frame time, moving the particles and reporting their
  // collisions.
  void Update() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F fn);
  void PlaySelf();
  void StepSelf(float seconds);
  bool AliveSelf() const { return playing_ || clock_ < aliveUntil_; }
  // Adds up to `count` particles (as many as maxParticles leaves room for).
  void Spawn(const EmitParams& params, int count);
  // Moves the particles by `seconds`, drops the dead and returns how many hit the ground.
  int MoveParticles(float seconds);
  // Tells every receiver on the object of `hits` collisions (stops if one destroys this system).
  void ReportCollisions(int hits);

  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float cycle_ = 0.0f;       // time into the emission cycle
  double clock_ = 0.0;       // the system's own time since creation
  double aliveUntil_ = 0.0;  // when the last particle emitted dies
  int emitted_ = 0;
  EmitParams lastEmit_;
  std::vector<Particle> particles_;
  int spawned_ = 0;  // particles made since creation (spreads the next one's direction)
  int collisions_ = 0;
  bool stopActionDue_ = false;  // played since the stop action last ran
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
  // No point was born before this (a lower bound while points are held): while even a point born
  // then is young enough, no point falls away and the frame looks at none of them.
  double oldestBorn_ = 0;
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

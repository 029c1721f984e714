#include "engine/presentation/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

// ---- ParticleSystem ------------------------------------------------------------------------------

namespace {

constexpr float kGravity = 9.81f;
// A rebound slower than this (m/s) lies still on the ground rather than hopping frame after frame.
constexpr float kRestSpeed = 0.5f;

// The n-th start direction in the system's own space: up (+y), tilted by at most `spreadDegrees`,
// spread evenly round the axis (golden-angle steps) without drawing from the game's random numbers.
Vector3 StartDirection(int n, float spreadDegrees) {
  const float spread = Mathf::Clamp(spreadDegrees, 0.0f, 180.0f) * Mathf::Deg2Rad;
  if (spread <= 0.0f) return Vector3::up();
  constexpr float kGoldenAngle = 2.39996323f;
  const float k = static_cast<float>(n);
  const float tilt = spread * std::sqrt(k * 0.618034f - std::floor(k * 0.618034f));
  const float around = k * kGoldenAngle;
  return {std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
}

// Every particle system on `o` and below it (inactive objects too, dying components not), this object
// first and then its descendants depth-first in child order, without building a list (effects ask
// each frame); stops at the first for which `fn` returns true.
template <class F>
bool AnyInTree(const GameObject& o, F& fn) {
  for (const auto& c : o.components())
    if (!c->destroyPending())
      if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && fn(*p)) return true;
  for (int i = 0; i < o.childCount(); ++i)
    if (const GameObject* child = o.GetChild(i); child && AnyInTree(*child, fn)) return true;
  return false;
}
}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F fn) {
  if (!withChildren || !gameObject()) {
    fn(*this);
    return;
  }
  // This object's systems come first, so `this` is among them.
  auto each = [&fn](ParticleSystem& p) {
    fn(p);
    return false;
  };
  AnyInTree(*gameObject(), each);
}

void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycle_ = 0.0f;
  aliveUntil_ = std::max(aliveUntil_, clock_ + std::max(0.0f, startLifetime));
  stopActionDue_ = true;
  Spawn(EmitParams{}, burstCount);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = p.emitting_ = p.paused_ = false;
    p.cycle_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
      p.aliveUntil_ = p.clock_;
      p.particles_.clear();
    }
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // A system still emitting has at once new particles of its own.
    p.aliveUntil_ = p.isEmitting() ? p.clock_ + std::max(0.0f, p.startLifetime) : p.clock_;
    p.particles_.clear();
  });
}

void ParticleSystem::Emit(int count) {
  Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  if (count <= 0) return;
  emitted_ += count;
  lastEmit_ = params;
  float life = std::max(0.0f, params.startLifetime.value_or(startLifetime));
  aliveUntil_ = std::max(aliveUntil_, clock_ + life);
  Spawn(params, count);
}

void ParticleSystem::Spawn(const EmitParams& params, int count) {
  const int room = std::max(0, maxParticles) - particleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  if (particles_.capacity() < static_cast<std::size_t>(maxParticles)) KeepRoom();
  const float life = std::max(0.0f, params.startLifetime.value_or(startLifetime));
  const Vector3 origin = gameObject() ? transform().position() : Vector3{};
  const Quaternion turn = gameObject() ? transform().rotation() : Quaternion{};
  for (int i = 0; i < count; ++i) {
    const Vector3 velocity =
        params.velocity ? *params.velocity : turn * StartDirection(spawned_, spreadAngle) * startSpeed;
    ++spawned_;
    particles_.push_back(Particle{origin, velocity, 0.0f, life, false});
  }
}

int ParticleSystem::MoveParticles(float seconds) {
  const Vector3 pull{0.0f, -kGravity * gravityModifier, 0.0f};
  const float rest = std::max(kRestSpeed, std::fabs(pull.y) * seconds);
  int hits = 0;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    // A particle that dies part-way through the step moves only while it lives.
    const float dt = std::min(seconds, p.lifetime - p.age);
    if (dt > 0.0f && !p.resting) {
      const float fromY = p.position.y;
      p.velocity += pull * dt;
      p.position += p.velocity * dt;
      // Coming down onto or through the ground from on or above it.
      if (collideWithGround && fromY >= groundHeight && p.position.y <= groundHeight &&
          p.position.y < fromY) {
        ++hits;
        p.position.y = groundHeight;
        const float rebound = -p.velocity.y * std::max(0.0f, bounce);
        if (rebound < rest) {
          p.velocity = Vector3{};
          p.resting = true;
        } else {
          p.velocity.y = rebound;
        }
      }
    }
    p.age += seconds;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
    } else {
      ++i;
    }
  }
  return hits;
}

void ParticleSystem::ReportCollisions(int hits) {
  const Ref<ParticleSystem> self(this);
  for (int h = 0; h < hits; ++h) {
    ++collisions_;
    GameObject* g = gameObject();
    if (!g) return;
    // By index: a receiver may add components to the object while it is told.
    for (std::size_t i = 0; i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      if (c->destroyPending()) continue;
      auto* receiver = dynamic_cast<ParticleCollisionReceiver*>(c);
      if (!receiver) continue;
      Engine::Guard("OnParticleCollision", [receiver] { receiver->OnParticleCollision(nullptr); });
      // The receiver may have destroyed this system (and its object) at once.
      if (!self) return;
    }
  }
}

void ParticleSystem::StepSelf(float seconds) {
  if (paused_ || !(seconds > 0.0f)) return;
  const double start = clock_;
  clock_ += seconds;
  if (emitting_) {
    const float lifetime = std::max(0.0f, startLifetime);
    if (!loop && cycle_ + seconds >= duration) {
      // Emission ends part-way through this step; its last particles die a lifetime later.
      double end = start + std::max(0.0f, duration - cycle_);
      aliveUntil_ = std::max(aliveUntil_, end + lifetime);
      cycle_ = std::max(0.0f, duration);
      emitting_ = false;
    } else {
      aliveUntil_ = std::max(aliveUntil_, clock_ + lifetime);
      cycle_ += seconds;
      if (loop && duration > 0.0f) cycle_ = std::fmod(cycle_, duration);
    }
  }
  if (playing_ && !emitting_ && clock_ >= aliveUntil_) playing_ = false;
  if (!particles_.empty()) {
    const Ref<ParticleSystem> self(this);
    // A receiver may stop, clear or destroy this system.
    if (const int hits = MoveParticles(seconds); hits > 0) ReportCollisions(hits);
    if (!self) return;
  }
  if (stopActionDue_ && !AliveSelf()) {
    stopActionDue_ = false;
    if (stopAction == ParticleSystemStopAction::Disable && gameObject()) gameObject()->SetActive(false);
  }
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
  ForSelfAndChildren(withChildren, [seconds](ParticleSystem& p) { p.StepSelf(seconds); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren || !gameObject()) return AliveSelf();
  auto alive = [](const ParticleSystem& p) { return p.AliveSelf(); };
  return AnyInTree(*gameObject(), alive);
}

void ParticleSystem::OnEnable() {
  if (!playOnAwake) return;
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  PlaySelf();
}

void ParticleSystem::Update() {
  StepSelf(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// ---- TrailRenderer -------------------------------------------------------------------------------

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[index].position : Vector3{};
}

std::vector<Vector3> TrailRenderer::positions() const {
  std::vector<Vector3> out;
  out.reserve(points_.size());
  for (const auto& p : points_) out.push_back(p.position);
  return out;
}

void TrailRenderer::AddPosition(const Vector3& p) {
  if (maxPoints_ == 0) KeepRoom();
  if (points_.size() >= maxPoints_) points_.erase(points_.begin());
  const double now = Time::time();
  oldestBorn_ = points_.empty() ? now : std::min(oldestBorn_, now);
  points_.push_back({p, now});
}

void TrailRenderer::KeepRoom(float slowestTimeScale) {
  constexpr double kFramesPerSecond = 60.0;
  const double scale = std::clamp(static_cast<double>(slowestTimeScale), 0.01, 1.0);
  const double frames = std::clamp(static_cast<double>(time) * kFramesPerSecond / scale, 0.0, 4096.0);
  maxPoints_ = std::max(maxPoints_, static_cast<std::size_t>(std::ceil(frames)) + 2);
  points_.reserve(maxPoints_);
}

void TrailRenderer::LateUpdate() {
  if (maxPoints_ == 0) KeepRoom();
  const double now = Time::time();
  // A later birth gives a difference no larger (rounding keeps the order), so when the oldest
  // possible point is kept, every point is.
  if (!points_.empty() && now - oldestBorn_ > time) {
    points_.erase(
        std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born > time; }),
        points_.end());
    oldestBorn_ = now;
    for (const Point& p : points_) oldestBorn_ = std::min(oldestBorn_, p.born);
  }
  if (!emitting) return;
  Vector3 here = transform().position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    AddPosition(here);
}

// ---- LineRenderer --------------------------------------------------------------------------------

void LineRenderer::setPositionCount(int n) {
  positions_.resize(static_cast<std::size_t>(std::max(0, n)));
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[index] : Vector3{};
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions_[index] = p;
}

}  // namespace engine

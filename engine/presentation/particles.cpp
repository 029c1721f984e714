#include "engine/presentation/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

// ---- ParticleSystem ------------------------------------------------------------------------------

namespace {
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
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = p.emitting_ = p.paused_ = false;
    p.cycle_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.aliveUntil_ = p.clock_;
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
  points_.push_back({p, Time::time()});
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
  points_.erase(
      std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born > time; }),
      points_.end());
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

/*
 * Runs timed changes of positions, scale, rotation, alpha and plain numbers from one shared pool
 * of slots. The factories fill a slot through Make and hand back a handle holding its id, and the
 * handle's setters find the slot again by that id. Step advances the pool: it waits out the delay,
 * captures the start value, eases and applies, then loops or frees the slot. The target's life
 * token is checked there before its raw pointer is used.
 */
#include "engine/ui/tween.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
using Kind = TweenKind;

// One tween. Scalar kinds use only the x of `from` and `to`, and a path runs them between 0 and 1.
struct Slot {
  bool used = false;
  bool started = false;
  bool realTime = false;
  bool pingPong = false;
  bool orient2d = false;
  std::uint32_t id = 0;
  Kind kind = Kind::Value;
  GameObject* target = nullptr;
  Graphic* graphic = nullptr;
  // Guards the raw pointers above, which may dangle once this reports the owner dead.
  std::shared_ptr<ObjectLife> life;
  Vector3 from, to;
  int axis = 0;
  float duration = 0, delay = 0, elapsed = 0;
  Ease ease = Ease::Linear;
  int flashes = 3;
  // Extra runs after the first: 2 plays three times, and a negative count repeats until killed.
  int loops = 0;
  std::function<void()> onComplete;
  std::function<void(float)> onUpdate;
  std::array<Vector3, Tween::kMaxPathPoints> points{};
  int pointCount = 0;
  PathKind pathKind = PathKind::Linear;
};

struct State {
  std::vector<Slot> slots;
  std::uint32_t nextId = 0;
  int active = 0;
};
State& S() {
  static State s = [] {
    State st;
    st.slots.reserve(64);
    return st;
  }();
  return s;
}

// Ids change whenever a slot is reused, so a handle to a finished tween finds nothing instead of
// its successor.
Slot* FindSlot(std::uint32_t id) {
  if (id == 0) return nullptr;
  for (auto& s : S().slots)
    if (s.used && s.id == id) return &s;
  return nullptr;
}

// Call only on a used slot, or the active count drifts. Dropping the callbacks also releases
// whatever they captured.
void Free(Slot& s) {
  s.used = false;
  s.life.reset();
  s.onComplete = nullptr;
  s.onUpdate = nullptr;
  s.target = nullptr;
  s.graphic = nullptr;
  --S().active;
}

TweenHandle Make(Kind kind, GameObject* target, const std::shared_ptr<ObjectLife>& life, float duration,
                 Slot** out);

// For a UI object the anchored position stands in for the local position, with z taken from the
// transform.
Vector3 LocalOf(GameObject* g) {
  if (auto* r = g->GetComponent<RectTransform>()) {
    Vector2 ap = r->anchoredPosition;
    return {ap.x, ap.y, r->localZ()};
  }
  return g->transform().localPosition();
}

void SetLocal(GameObject* g, Vector3 v) {
  if (auto* r = g->GetComponent<RectTransform>()) {
    r->anchoredPosition = Vector2(v.x, v.y);
    if (r->localZ() != v.z) r->setLocalZ(v.z);
    return;
  }
  g->transform().setLocalPosition(v);
}

Vector3 WorldOf(GameObject* g) {
  if (auto* r = g->GetComponent<RectTransform>()) {
    Vector2 p = r->canvasPosition();
    return {p.x, p.y, r->localZ()};
  }
  return g->transform().position();
}

// For a UI object the target is in canvas units and only x and y are applied; its local z stays as
// it is.
void SetWorld(GameObject* g, Vector3 v) {
  if (auto* r = g->GetComponent<RectTransform>()) {
    r->setCanvasPosition({v.x, v.y});
    return;
  }
  g->transform().setPosition(v);
}

// Runs when the delay is over, not at creation, so a delayed tween starts from wherever its target
// is by then. Path and Value get their start from the factory.
void Capture(Slot& s) {
  switch (s.kind) {
    case Kind::Move:
      s.from = WorldOf(s.target);
      break;
    case Kind::MoveLocal:
    case Kind::MoveAxis:
      s.from = LocalOf(s.target);
      break;
    case Kind::Scale:
      s.from = s.target->transform().localScale();
      break;
    case Kind::Rotate:
      s.from = s.target->transform().localEulerAngles();
      break;
    case Kind::Alpha:
      s.from.x = s.graphic->alpha();
      break;
    case Kind::Path:
    case Kind::Value:
      break;
  }
}

void Apply(Slot& s, float e) {
  // Unclamped because easings such as BackOut overshoot: from 0 to 10 at 1.1 gives 11.
  Vector3 v = Vector3::LerpUnclamped(s.from, s.to, e);
  switch (s.kind) {
    case Kind::Move:
      SetWorld(s.target, v);
      break;
    case Kind::MoveLocal:
      SetLocal(s.target, v);
      break;
    case Kind::MoveAxis: {
      // Reads the current position again so that tweens on other axes, or other code moving them,
      // are not overwritten.
      Vector3 now = LocalOf(s.target);
      now[s.axis] = v[s.axis];
      SetLocal(s.target, now);
      break;
    }
    case Kind::Scale:
      s.target->transform().setLocalScale(v);
      break;
    case Kind::Rotate:
      s.target->transform().setLocalEulerAngles(v);
      break;
    case Kind::Path: {
      // v.x runs 0 to 1 along the path (1 to 0 on the way back of a ping-pong).
      const Vector3* p = s.points.data();
      SetLocal(s.target, Tween::PathPoint(p, s.pointCount, s.pathKind, v.x));
      if (s.orient2d) {
        constexpr float kStep = 0.001f;
        // The direction comes from two nearby points on the path. At the ends the clamp makes it
        // one-sided: at 0 it compares 0 and 0.001.
        float lo = std::clamp(v.x - kStep, 0.0f, 1.0f), hi = std::clamp(v.x + kStep, 0.0f, 1.0f);
        Vector3 d = Tween::PathPoint(p, s.pointCount, s.pathKind, hi) -
                    Tween::PathPoint(p, s.pointCount, s.pathKind, lo);
        // On the way back of a ping-pong `from` and `to` are swapped, so the target must face the
        // other way.
        if (s.to.x < s.from.x) d = d * -1.0f;
        // Coinciding points give no direction, so the last angle is kept.
        if (d.x != 0 || d.y != 0) {
          Vector3 euler = s.target->transform().localEulerAngles();
          euler.z = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
          s.target->transform().setLocalEulerAngles(euler);
        }
      }
      break;
    }
    case Kind::Alpha:
      s.graphic->setAlpha(v.x);
      break;
    case Kind::Value:
      if (s.onUpdate) s.onUpdate(v.x);
      break;
  }
}

// The curve passes through p1 at t 0 and p2 at t 1; the outer points only shape the tangents.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

Vector3 SegmentPoint(const Vector3* p, int count, PathKind kind, int seg, float u) {
  Vector3 a = p[seg], b = p[seg + 1];
  if (kind == PathKind::Linear || count < 3) return Vector3::LerpUnclamped(a, b, u);
  // An end segment lacks a neighbour, so one is mirrored: for a = 0 and b = 10 the point before is
  // -10.
  Vector3 before = seg > 0 ? p[seg - 1] : a * 2.0f - b;
  Vector3 after = seg + 2 < count ? p[seg + 2] : b * 2.0f - a;
  return CatmullRom(before, a, b, after, u);
}
}  // namespace

float Eased(Ease ease, float t, int flashes) {
  // The ends return exact values whatever the easing, so a finished tween lands precisely on its
  // target.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return E::linear.run(t, 0.0f, 1.0f);
    case Ease::SineOut:
      return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::SineIn:
      return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::BackOut:
      return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::ElasticOut:
      return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::CircOut:
      return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::CircIn:
      return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::Flash: {
      // Blinks between the start and the end `flashes` times; an odd count ends on the end value.
      int n = flashes < 1 ? 1 : flashes;
      // With 3 flashes, t 0.4 gives phase 1.2: leg 1, 0.2 of the way through. Odd legs run
      // backwards, so the result is 0.8.
      float phase = t * static_cast<float>(n);
      int k = static_cast<int>(phase);
      if (k >= n) k = n - 1;
      float f = phase - static_cast<float>(k);
      return k % 2 == 0 ? f : 1.0f - f;
    }
  }
  return t;
}

// Like the other setters, does nothing once the tween has ended, but still returns the handle so
// that chaining works.
TweenHandle& TweenHandle::setEase(Ease e) {
  if (Slot* s = FindSlot(id_)) s->ease = e;
  return *this;
}
TweenHandle& TweenHandle::setIgnoreTimeScale(bool on) {
  if (Slot* s = FindSlot(id_)) s->realTime = on;
  return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
  if (Slot* s = FindSlot(id_)) s->delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle& TweenHandle::setOnComplete(std::function<void()> fn) {
  if (Slot* s = FindSlot(id_)) s->onComplete = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::setLoops(int count, bool pingPong) {
  if (Slot* s = FindSlot(id_)) {
    s->loops = count;
    s->pingPong = pingPong;
  }
  return *this;
}
TweenHandle& TweenHandle::setFlashes(int n) {
  if (Slot* s = FindSlot(id_)) s->flashes = n;
  return *this;
}
TweenHandle& TweenHandle::setOrientToPath2d(bool on) {
  if (Slot* s = FindSlot(id_)) s->orient2d = on;
  return *this;
}
bool TweenHandle::running() const {
  return FindSlot(id_) != nullptr;
}
// Ends the tween where it stands, without calling its completion callback.
void TweenHandle::Kill() {
  if (Slot* s = FindSlot(id_)) Free(*s);
}

namespace {
// Returns an empty handle and a null slot when the target is missing or dead, so callers test the
// slot before filling it. The slot pointer holds only until the pool next grows, because growth
// moves the slots.
TweenHandle Make(Kind kind, GameObject* target, const std::shared_ptr<ObjectLife>& life, float duration,
                 Slot** out) {
  *out = nullptr;
  if (!target || !life || !life->alive) return TweenHandle();
  UiSystem::EnsureInstalled();
  auto& st = S();
  Slot* slot = nullptr;
  for (auto& s : st.slots)
    if (!s.used) {
      slot = &s;
      break;
    }
  // Either way the slot is then reset to defaults, so no easing, loops or callbacks carry over
  // from its previous tween.
  if (!slot) slot = &st.slots.emplace_back();
  *slot = Slot{};
  slot->used = true;
  slot->id = ++st.nextId;
  // Id 0 means no tween, so it is skipped when the counter wraps.
  if (slot->id == 0) slot->id = ++st.nextId;
  slot->kind = kind;
  slot->target = target;
  slot->life = life;
  // A zero duration is allowed: the tween reaches its end in the first step after its delay.
  slot->duration = std::max(0.0f, duration);
  ++st.active;
  *out = slot;
  return TweenHandle(slot->id);
}
}  // namespace

namespace {
// A tween of a target's vector value toward `to`.
TweenHandle Toward(Kind kind, GameObject* target, Vector3 to, float duration) {
  Slot* s;
  TweenHandle h = Make(kind, target, target ? target->life() : nullptr, duration, &s);
  if (s) s->to = to;
  return h;
}
}  // namespace

TweenHandle Tween::Move(GameObject* target, Vector3 to, float duration) {
  return Toward(Kind::Move, target, to, duration);
}
TweenHandle Tween::MoveLocal(GameObject* target, Vector3 to, float duration) {
  return Toward(Kind::MoveLocal, target, to, duration);
}
TweenHandle Tween::Scale(GameObject* target, Vector3 to, float duration) {
  return Toward(Kind::Scale, target, to, duration);
}
TweenHandle Tween::RotateLocal(GameObject* target, Vector3 eulerTo, float duration) {
  return Toward(Kind::Rotate, target, eulerTo, duration);
}

TweenHandle Tween::MoveLocalAxis(GameObject* target, int axis, float to, float duration) {
  Slot* s;
  TweenHandle h = Make(Kind::MoveAxis, target, target ? target->life() : nullptr, duration, &s);
  if (s) {
    // Keeps the index within x, y and z: an axis of 5 becomes 2.
    s->axis = std::clamp(axis, 0, 2);
    s->to[s->axis] = to;
  }
  return h;
}

TweenHandle Tween::Path(GameObject* target, const Vector3* points, int count, float duration, PathKind kind) {
  if (!points || count < 2) {
    Log::Error("Tween.Path needs at least two points");
    return TweenHandle();
  }
  if (count > kMaxPathPoints) {
    Log::Warning("Tween.Path: only the first " + std::to_string(kMaxPathPoints) + " points are used");
    count = kMaxPathPoints;
  }
  Slot* s;
  TweenHandle h = Make(Kind::Path, target, target ? target->life() : nullptr, duration, &s);
  if (s) {
    // Copied, so the caller's array need not outlive this call.
    for (int i = 0; i < count; ++i) s->points[i] = points[i];
    s->pointCount = count;
    s->pathKind = kind;
    // Progress along the path rather than a position; the target's own position at the start plays
    // no part.
    s->from = {0, 0, 0};
    s->to = {1, 1, 1};
  }
  return h;
}

TweenHandle Tween::Alpha(Graphic* target, float to, float duration) {
  Slot* s;
  // Uses the graphic's life token rather than its object's, since it is the graphic's pointer that
  // Apply follows.
  TweenHandle h = Make(Kind::Alpha, target ? target->gameObject() : nullptr,
                       target ? target->life() : nullptr, duration, &s);
  if (s) {
    s->graphic = target;
    s->to.x = to;
  }
  return h;
}

// The owner is never changed; it limits how long the tween lives and lets Kill find it.
TweenHandle Tween::Value(GameObject* owner, float from, float to, float duration,
                         std::function<void(float)> onUpdate) {
  Slot* s;
  TweenHandle h = Make(Kind::Value, owner, owner ? owner->life() : nullptr, duration, &s);
  if (s) {
    s->from.x = from;
    s->to.x = to;
    s->onUpdate = std::move(onUpdate);
  }
  return h;
}

void Tween::Kill(GameObject* target) {
  for (auto& s : S().slots)
    if (s.used && s.target == target) Free(s);
}

bool Tween::IsTweening(GameObject* target) {
  // The life test matters because a dead target's slot stays in use until the next Step;
  // activeCount still includes such slots.
  for (auto& s : S().slots)
    if (s.used && s.target == target && s.life && s.life->alive) return true;
  return false;
}

int Tween::activeCount() {
  return S().active;
}

void Tween::Running(GameObject* target, std::vector<TweenInfo>& out) {
  out.clear();
  for (const auto& s : S().slots) {
    if (!s.used || !s.life || !s.life->alive || (target && s.target != target)) continue;
    TweenInfo i;
    i.id = s.id;
    i.kind = s.kind;
    i.target = s.target;
    // Internally a path's `to` is only its progress value, so the last point is reported instead.
    i.to = s.kind == Kind::Path ? s.points[s.pointCount - 1] : s.to;
    i.axis = s.axis;
    i.duration = s.duration;
    i.delay = s.delay;
    i.elapsed = s.elapsed;
    i.ease = s.ease;
    i.realTime = s.realTime;
    i.loops = s.loops;
    i.pingPong = s.pingPong;
    out.push_back(i);
  }
  // Slots are reused in no particular order; sorting by id restores the order of creation.
  std::sort(out.begin(), out.end(), [](const TweenInfo& a, const TweenInfo& b) { return a.id < b.id; });
}

// Measures the whole path on each call, then finds the sample interval holding the wanted
// distance. The length table is sized for kMaxPathPoints, so count must not exceed that.
Vector3 Tween::PathPoint(const Vector3* p, int count, PathKind kind, float t) {
  if (count <= 0) return {};
  if (count == 1) return p[0];
  constexpr int kSamples = 10;
  const int segs = count - 1;
  // Arc length at each sample, so the point moves at an even speed.
  float lengths[(kMaxPathPoints - 1) * kSamples + 1];
  const int total = segs * kSamples;
  lengths[0] = 0;
  Vector3 prev = p[0];
  for (int i = 1; i <= total; ++i) {
    // The sample at a joint belongs to the segment before it: sample 10 is segment 0 at u 1, and
    // sample 11 is segment 1 at u 0.1.
    int seg = std::min((i - 1) / kSamples, segs - 1);
    float u = static_cast<float>(i - seg * kSamples) / kSamples;
    Vector3 q = SegmentPoint(p, count, kind, seg, u);
    lengths[i] = lengths[i - 1] + Vector3::Distance(prev, q);
    prev = q;
  }
  if (t <= 0) return p[0];
  if (t >= 1 || lengths[total] <= 0) return t >= 1 ? p[count - 1] : p[0];
  // On a straight path through 0, 10 and 40, t 0.5 wants length 20. Samples 13 and 14 lie at 19
  // and 22, so the sample is 13.33, which is segment 1 at u 0.333, the point 20.
  float want = t * lengths[total];
  int i = 1;
  while (i < total && lengths[i] < want) ++i;
  float span = lengths[i] - lengths[i - 1];
  float frac = span > 0 ? (want - lengths[i - 1]) / span : 0.0f;
  float sample = static_cast<float>(i - 1) + frac;
  // The final sample would index one segment past the end; the limit makes it the last segment at
  // u 1.
  int seg = std::min(static_cast<int>(sample) / kSamples, segs - 1);
  float u = (sample - static_cast<float>(seg * kSamples)) / kSamples;
  return SegmentPoint(p, count, kind, seg, u);
}

void Tween::Step() {
  auto& st = S();
  if (st.active == 0) return;
  // Fixed before the loop, so slots appended by callbacks wait for the next step. A tween placed
  // in a freed slot further along still runs in this one.
  const size_t n = st.slots.size();
  const float scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
  for (size_t i = 0; i < n; ++i) {
    Slot* s = &st.slots[i];
    if (!s->used) continue;
    if (!s->life || !s->life->alive) {
      // A tween whose target died ends without its completion callback.
      Free(*s);
      continue;
    }
    float dt = s->realTime ? real : scaled;
    if (s->delay > 0) {
      s->delay -= dt;
      if (s->delay > 0) continue;
      // Time beyond the delay counts toward the tween: 0.1 s of delay left and a 0.25 s frame
      // start it 0.15 s in.
      dt = -s->delay;
      s->delay = 0;
    }
    if (!s->started) {
      s->started = true;
      Capture(*s);
    }
    s->elapsed += dt;
    float t = s->duration > 0 ? std::min(1.0f, s->elapsed / s->duration) : 1.0f;
    Engine::Guard("tween", [&] { Apply(*s, Eased(s->ease, t, s->flashes)); });
    // An update callback may start tweens and so move the pool, or kill this one; the slot is
    // fetched and checked again.
    s = &st.slots[i];
    if (!s->used || t < 1.0f) continue;
    if (s->loops != 0) {
      if (s->loops > 0) --s->loops;
      // Carrying the remainder keeps loops in rhythm: duration 1 and elapsed 1.2 continue at 0.2.
      // The start is not captured again, so each run covers the same range.
      s->elapsed = s->duration > 0 ? std::fmod(s->elapsed, s->duration) : 0.0f;
      if (s->pingPong) std::swap(s->from, s->to);
      continue;
    }
    // The callback is taken out and the slot freed before the call, so inside it the handle no
    // longer counts as running and a new tween may take the slot.
    std::function<void()> done = std::move(s->onComplete);
    Free(*s);
    if (done) Engine::Guard("tween completion", [&] { done(); });
  }
}

// Drops all tweens without completion callbacks. The id counter is kept, so old handles do not
// match tweens made afterwards.
void Tween::Clear() {
  auto& st = S();
  for (auto& s : st.slots)
    if (s.used) Free(s);
  st.slots.clear();
  st.active = 0;
}

}  // namespace engine

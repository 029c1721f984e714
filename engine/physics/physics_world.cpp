#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

int CellOf(float v) {
  double q = std::floor(static_cast<double>(v) / PhysicsWorld::kCellSize);
  return static_cast<int>(std::clamp(q, -1.0e6, 1.0e6));
}

int Bucket(int cx, int cz) {
  constexpr int mask = (1 << PhysicsWorld::kBucketBits) - 1;
  return ((cx & mask) << PhysicsWorld::kBucketBits) | (cz & mask);
}

bool LayerInRange(int layer) {
  return layer >= 0 && layer < 32;
}

bool Finite(const Aabb& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
         std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

// Does the sphere meet the box? (NaN anywhere: no.)
bool SphereMeetsBox(const Vector3& c, float r, const Aabb& box) {
  float d2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float v = c[i];
    if (v < box.min[i])
      d2 += (box.min[i] - v) * (box.min[i] - v);
    else if (v > box.max[i])
      d2 += (v - box.max[i]) * (v - box.max[i]);
    else if (!(v >= box.min[i] && v <= box.max[i]))
      return false;
  }
  return d2 <= r * r;
}

// The object counts for lookups (the engine's rule for a dying object, object.h) and is active.
bool ObjectCounts(const GameObject* g) {
  return g->isPresent() && g->activeInHierarchy();
}

// Neither the collider nor its object (or an ancestor) is destroyed or dying.
bool Exists(const Collider* c) {
  return c->isPresent();
}

bool SwitchedOn(const Collider* c) {
  return c->isPresent() && c->enabled() && c->gameObject()->activeInHierarchy();
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders may outlive static destruction order.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  collides_.fill(~0u);
}

void PhysicsWorld::EnsureHooked() {
  if (hooked_) return;
  hooked_ = true;
  Engine::physicsStep().RemoveAll(this);
  Engine::physicsStep().Add([this] { Step(); }, this);
  Engine::resetting().RemoveAll(this);
  Engine::resetting().Add([this] { Reset(); }, this);
}

void PhysicsWorld::Register(Collider* c) {
  EnsureHooked();
  c->serial_ = nextSerial_++;
  c->registryIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
  int i = c->registryIndex_;
  if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[i] != c) return;
  colliders_[i] = colliders_.back();
  colliders_[i]->registryIndex_ = i;
  colliders_.pop_back();
  c->registryIndex_ = -1;
}

void PhysicsWorld::Reset() {
  contacts_.clear();
  collides_.fill(~0u);
  ++resets_;
  // The engine may drop its listeners while resetting; the next collider hooks the step again.
  hooked_ = false;
}

void PhysicsWorld::SetIgnore(int layer1, int layer2, bool ignore) {
  if (!LayerInRange(layer1) || !LayerInRange(layer2)) {
    Log::Error("Physics.IgnoreLayerCollision: layer numbers must be between 0 and 31");
    return;
  }
  if (ignore) {
    collides_[layer1] &= ~(1u << layer2);
    collides_[layer2] &= ~(1u << layer1);
  } else {
    collides_[layer1] |= 1u << layer2;
    collides_[layer2] |= 1u << layer1;
  }
}

bool PhysicsWorld::Ignored(int layer1, int layer2) const {
  if (!LayerInRange(layer1) || !LayerInRange(layer2)) return true;
  return !(collides_[layer1] & (1u << layer2));
}

bool PhysicsWorld::Prepare(const Collider* c, PhysicsShape& shape) const {
  if (!c->isPresent() || !c->enabled()) return false;
  GameObject* g = c->gameObject();
  if (!g || !ObjectCounts(g)) return false;
  shape = c->ShapeFor(Collider::PoseOf(*g));
  return Finite(shape.bounds);
}

void PhysicsWorld::Gather(int mask, const Aabb& region, std::vector<Candidate>& out) const {
  auto bits = static_cast<std::uint32_t>(mask);
  for (Collider* c : colliders_) {
    GameObject* g = c->gameObject();
    if (!g || !LayerInRange(g->layer()) || !(bits & (1u << g->layer()))) continue;
    if (c->destroyPending() || !c->enabled()) continue;
    // Most colliders are far away: a bounding sphere rules them out before anything else is read.
    // (A registered collider's object is still in memory, so its transform can be read safely.)
    Collider::Pose pose = Collider::PoseOf(*g);
    if (!SphereMeetsBox(pose.Point(c->center), c->ReachFor(pose), region)) continue;
    if (!c->isPresent() || !ObjectCounts(g)) continue;
    PhysicsShape shape = c->ShapeFor(pose);
    if (!shape.bounds.Overlaps(region)) continue;
    out.push_back({c, shape});
  }
  std::sort(out.begin(), out.end(), [](const Candidate& x, const Candidate& y) {
    return x.collider->serial() < y.collider->serial();
  });
}

// ---- Broadphase ----------------------------------------------------------------------------------

void PhysicsWorld::TestPair(int i, int j) {
  const Body& x = bodies_[i];
  const Body& y = bodies_[j];
  if (!x.trigger && !y.trigger) return;
  if (x.object == y.object) return;
  if (!(collides_[x.layer] & (1u << y.layer))) return;
  if (!shapes::Overlap(x.shape, y.shape)) return;
  if (x.serial < y.serial)
    pairs_.push_back({x.serial, y.serial, x.collider, y.collider});
  else
    pairs_.push_back({y.serial, x.serial, y.collider, x.collider});
}

void PhysicsWorld::FindPairs() {
  bodies_.clear();
  cells_.clear();
  large_.clear();
  pairs_.clear();
  bucketStart_.assign(kBuckets + 1, 0);
  for (Collider* c : colliders_) {
    Body b;
    if (!Prepare(c, b.shape)) continue;
    b.collider = c;
    b.object = c->gameObject();
    b.layer = b.object->layer();
    if (!LayerInRange(b.layer)) continue;
    b.serial = c->serial();
    b.trigger = c->isTrigger;
    b.cx0 = CellOf(b.shape.bounds.min.x);
    b.cz0 = CellOf(b.shape.bounds.min.z);
    b.cx1 = CellOf(b.shape.bounds.max.x);
    b.cz1 = CellOf(b.shape.bounds.max.z);
    int index = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    long long span = static_cast<long long>(b.cx1 - b.cx0 + 1) * (b.cz1 - b.cz0 + 1);
    if (span > kMaxCellsPerBody) {
      large_.push_back(index);
      continue;
    }
    for (int cx = b.cx0; cx <= b.cx1; ++cx)
      for (int cz = b.cz0; cz <= b.cz1; ++cz) ++bucketStart_[Bucket(cx, cz) + 1];
  }
  // Counting sort of the (cell, body) entries into buckets; cells far apart may share a bucket.
  for (int k = 0; k < kBuckets; ++k) bucketStart_[k + 1] += bucketStart_[k];
  cells_.resize(bucketStart_[kBuckets]);
  fill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  for (int index = 0; index < static_cast<int>(bodies_.size()); ++index) {
    const Body& b = bodies_[index];
    if (static_cast<long long>(b.cx1 - b.cx0 + 1) * (b.cz1 - b.cz0 + 1) > kMaxCellsPerBody) continue;
    for (int cx = b.cx0; cx <= b.cx1; ++cx)
      for (int cz = b.cz0; cz <= b.cz1; ++cz) cells_[fill_[Bucket(cx, cz)]++] = {cx, cz, index};
  }
  for (int k = 0; k < kBuckets; ++k) {
    int start = bucketStart_[k], end = bucketStart_[k + 1];
    for (int p = start; p < end; ++p) {
      const CellEntry& ep = cells_[p];
      const Body& x = bodies_[ep.body];
      for (int q = p + 1; q < end; ++q) {
        const CellEntry& eq = cells_[q];
        if (eq.cx != ep.cx || eq.cz != ep.cz) continue;
        const Body& y = bodies_[eq.body];
        // A pair sharing several cells is tested only in the first cell both cover.
        if (std::max(x.cx0, y.cx0) != ep.cx || std::max(x.cz0, y.cz0) != ep.cz) continue;
        if (!x.shape.bounds.Overlaps(y.shape.bounds)) continue;
        TestPair(ep.body, eq.body);
      }
    }
  }
  // Large bodies against everything (and each other once).
  for (size_t k = 0; k < large_.size(); ++k) {
    int li = large_[k];
    for (int j = 0; j < static_cast<int>(bodies_.size()); ++j) {
      if (j == li) continue;
      bool otherLarge = std::find(large_.begin(), large_.begin() + k, j) != large_.begin() + k;
      if (otherLarge) continue;  // that pair was tested when the other came up
      if (!bodies_[li].shape.bounds.Overlaps(bodies_[j].shape.bounds)) continue;
      TestPair(li, j);
    }
  }
  std::sort(pairs_.begin(), pairs_.end(),
            [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
}

// ---- Contacts ------------------------------------------------------------------------------------

void PhysicsWorld::Deliver(Collider* self, Collider* other, Kind kind) {
  GameObject* g = self->gameObject();
  if (!g || !ObjectCounts(g)) return;
  void (Component::*fn)(Collider&) = kind == Kind::Enter  ? &Component::OnTriggerEnter
                                     : kind == Kind::Stay ? &Component::OnTriggerStay
                                                          : &Component::OnTriggerExit;
  const char* what = kind == Kind::Enter  ? "OnTriggerEnter"
                     : kind == Kind::Stay ? "OnTriggerStay"
                                          : "OnTriggerExit";
  receivers_.clear();
  for (auto& comp : g->components()) {
    // Colliders themselves have nothing to say.
    const Component& c = *comp;
    const std::type_info& type = typeid(c);
    if (type == typeid(SphereCollider) || type == typeid(BoxCollider) || type == typeid(CapsuleCollider))
      continue;
    if (comp->isPresent()) receivers_.emplace_back(comp.get());
  }
  std::uint64_t resets = resets_;
  bool called = false;  // the caller checked both sides; only a callback can change them
  for (size_t i = 0; i < receivers_.size(); ++i) {
    Component* comp = receivers_[i].get();
    if (!comp || comp->destroyPending()) continue;
    if (called) {
      // Stop once an earlier call switched either side off (or destroyed it).
      if (resets != resets_ || !ObjectCounts(g)) return;
      if (kind == Kind::Exit ? !Exists(other) : !(SwitchedOn(self) && SwitchedOn(other))) return;
    }
    called = true;
    // One pointer captured, so the guard's function object needs no allocation.
    struct Call {
      Component* comp;
      void (Component::*fn)(Collider&);
      Collider* other;
    } call{comp, fn, other};
    Engine::Guard(what, [c = &call] { (c->comp->*c->fn)(*c->other); });
  }
}

void PhysicsWorld::Step() {
  if (stepping_) return;  // a callback ran the loop again: this step is still being delivered
  stepping_ = true;
  std::uint64_t resets = resets_;
  FindPairs();

  // Compare with the contacts of the previous step (both lists sorted by key).
  std::vector<Contact> exits, enters, stays;
  auto contactFrom = [](const Pair& p) {
    return Contact{p.lo, p.hi, Ref<Collider>(p.a), Ref<Collider>(p.b), p.a->switchCount_, p.b->switchCount_};
  };
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < pairs_.size()) {
    bool takeOld =
        j == pairs_.size() ||
        (i < contacts_.size() &&
         (contacts_[i].lo != pairs_[j].lo ? contacts_[i].lo < pairs_[j].lo : contacts_[i].hi < pairs_[j].hi));
    bool same = i < contacts_.size() && j < pairs_.size() && contacts_[i].lo == pairs_[j].lo &&
                contacts_[i].hi == pairs_[j].hi;
    if (same) {
      const Pair& p = pairs_[j];
      if (contacts_[i].switchA == p.a->switchCount_ && contacts_[i].switchB == p.b->switchCount_) {
        stays.push_back(std::move(contacts_[i]));
      } else {
        exits.push_back(contacts_[i]);
        enters.push_back(contactFrom(p));
      }
      ++i, ++j;
    } else if (takeOld) {
      exits.push_back(contacts_[i++]);
    } else {
      enters.push_back(contactFrom(pairs_[j++]));
    }
  }
  contacts_.clear();

  auto aborted = [&] { return resets != resets_; };
  for (auto& c : exits) {
    if (aborted()) break;
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b || !Exists(a) || !Exists(b)) continue;  // destroyed: ends silently
    Deliver(a, b, Kind::Exit);
    if (Exists(a) && Exists(b)) Deliver(b, a, Kind::Exit);
  }
  std::vector<char> entered(enters.size(), 0);
  for (size_t k = 0; k < enters.size() && !aborted(); ++k) {
    Contact& c = enters[k];
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b || !SwitchedOn(a) || !SwitchedOn(b)) continue;  // switched off earlier in this step
    c.switchA = a->switchCount_;
    c.switchB = b->switchCount_;
    entered[k] = 1;
    Deliver(a, b, Kind::Enter);
    if (SwitchedOn(a) && SwitchedOn(b)) Deliver(b, a, Kind::Enter);
  }
  for (auto& c : stays) {
    if (aborted()) break;
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b || !SwitchedOn(a) || !SwitchedOn(b)) continue;  // its exit comes at the next step
    Deliver(a, b, Kind::Stay);
    if (SwitchedOn(a) && SwitchedOn(b)) Deliver(b, a, Kind::Stay);
  }
  if (!aborted()) {
    // The new contact list: the stays and the delivered enters, merged back into key order.
    contacts_.reserve(enters.size() + stays.size());
    size_t e = 0, t = 0;
    auto before = [](const Contact& x, const Contact& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
    while (e < enters.size() || t < stays.size()) {
      if (e < enters.size() && !entered[e]) {
        ++e;
      } else if (t == stays.size() || (e < enters.size() && before(enters[e], stays[t]))) {
        contacts_.push_back(std::move(enters[e++]));
      } else {
        contacts_.push_back(std::move(stays[t++]));
      }
    }
  }
  stepping_ = false;
}

}  // namespace engine

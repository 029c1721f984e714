#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider_state.h"

namespace engine {
using namespace collider_state;

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders may outlive static destruction order.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  defaultCollides_.fill(~0u);
  collides_ = defaultCollides_;
  // Room for a crowded beach's contacts from the start: a step that reaches a new peak of pairs
  // would otherwise grow these lists in the middle of a run.
  for (auto* list : {&contacts_, &exits_, &next_}) list->reserve(1024);
  pairs_.reserve(2048);
  kinds_.reserve(1024);
  receivers_.reserve(32);
  Transform::changed = &PhysicsWorld::TransformChanged;
  GameObject::activating = &PhysicsWorld::Activating;
  GameObject::freeingMoved = &PhysicsWorld::FreeingMoved;
}

void PhysicsWorld::EnsureHooked() {
  if (hooked_) return;
  hooked_ = true;
  Engine::physicsStep().RemoveAll(this);
  Engine::physicsStep().Add([this] { Step(); }, this);
  Engine::resetting().RemoveAll(this);
  Engine::resetting().Add([this] { Reset(); }, this);
}

void PhysicsWorld::KeepRoomFor(std::size_t colliders) {
  if (colliders <= roomFor_) return;
  roomFor_ = std::max({colliders, 2 * roomFor_, std::size_t{64}});
  const std::size_t n = roomFor_;
  // A collider up to a cell across covers at most 4 cells; a contact list of twice the colliders
  // holds a crowded beach (every body touching two others).
  constexpr std::size_t kCellsPerCollider = 4, kContactsPerCollider = 2;
  colliders_.reserve(n);
  awaitingPlace_.reserve(n);
  moved_.reserve(n + 256);  // the list's own limit: the colliders and 256 more
  dirty_.reserve(n);
  resized_.reserve(n);
  records_.reserve(n);
  states_.reserve(n);
  facts_.reserve(n);
  cores_.reserve(n);
  grid_.Reserve(n * kCellsPerCollider);
  pairLarge_.reserve(n);
  gridLarge_.reserve(n);
  offLarge_.reserve(n);
  for (auto* list : {&overlaps_, &freshOverlaps_, &mergedOverlaps_}) list->reserve(n * kContactsPerCollider);
  pairs_.reserve(n * kContactsPerCollider);
  for (auto* list : {&contacts_, &exits_, &next_}) list->reserve(n * kContactsPerCollider);
  kinds_.reserve(n * kContactsPerCollider);
  queryCandidates_.reserve(n);
}

void PhysicsWorld::Register(Collider* c) {
  EnsureHooked();
  KeepRoomFor(colliders_.size() + 1);
  c->serial_ = nextSerial_++;
  c->registryIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  records_.push_back({});
  records_.back().serial = c->serial_;
  records_.back().on = c->on_;
  states_.push_back({c->switchCount_, false, false});
  facts_.push_back({});
  cores_.push_back({});
  // Placed at the next query or step: its object and sizes are set after construction.
  c->awaitingPlace_ = true;
  awaitingPlace_.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
  int i = c->registryIndex_;
  if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[i] != c) return;
  Unplace(c);
  if (states_[i].dirty) {
    dirty_.erase(std::find(dirty_.begin(), dirty_.end(), i));
    states_[i].dirty = false;
  }
  if (c->resized_) {
    resized_.erase(std::find(resized_.begin(), resized_.end(), c));
    c->resized_ = false;
  }
  std::erase_if(overlaps_, [i](const Pair& p) { return p.ia == i || p.ib == i; });
  ForgetInContacts(c);
  if (c->awaitingPlace_) {
    auto it = std::find(awaitingPlace_.begin(), awaitingPlace_.end(), c);
    if (it != awaitingPlace_.end()) awaitingPlace_.erase(it);
    c->awaitingPlace_ = false;
  }
  const int lastIndex = static_cast<int>(colliders_.size()) - 1;
  Collider* last = colliders_.back();
  colliders_[i] = last;
  colliders_.pop_back();
  records_[i] = records_.back();
  records_.pop_back();
  states_[i] = states_.back();
  states_.pop_back();
  facts_[i] = facts_.back();
  facts_.pop_back();
  cores_[i] = cores_.back();
  cores_.pop_back();
  if (last != c) {
    // Its cell entries (or large entry) and overlaps name it by its place in the registry.
    const Record& r = records_[i];
    if (r.placed == Placed::Cells) grid_.Renumber(r.cx0, r.cz0, r.cx1, r.cz1, lastIndex, i);
    if (r.placed == Placed::Large) LargeList(last)[last->largeIndex_].index = i;
    for (Pair& p : overlaps_) {
      if (p.ia == lastIndex) p.ia = i;
      if (p.ib == lastIndex) p.ib = i;
    }
    if (states_[i].dirty) *std::find(dirty_.begin(), dirty_.end(), lastIndex) = i;
  }
  last->registryIndex_ = i;
  c->registryIndex_ = -1;
}

void PhysicsWorld::Reset() {
  contacts_.clear();
  // The next sync places every collider again, and with that looks for every pair afresh.
  overlaps_.clear();
  for (int i : dirty_) states_[i].dirty = false;
  dirty_.clear();
  // What moved meanwhile is forgotten with the list: the next sync looks at everything.
  ClearMoved();
  moveOverflow_ = true;
  collides_ = defaultCollides_;
  ++resets_;
  // The engine may drop its listeners while resetting; the next collider hooks the step again.
  hooked_ = false;
}

namespace {
void SetPair(std::array<std::uint32_t, 32>& matrix, int layer1, int layer2, bool ignore) {
  if (ignore) {
    matrix[layer1] &= ~(1u << layer2);
    matrix[layer2] &= ~(1u << layer1);
  } else {
    matrix[layer1] |= 1u << layer2;
    matrix[layer2] |= 1u << layer1;
  }
}
}  // namespace

void PhysicsWorld::SetIgnore(int layer1, int layer2, bool ignore) {
  if (!LayerInRange(layer1) || !LayerInRange(layer2)) {
    Log::Error("Physics.IgnoreLayerCollision: layer numbers must be between 0 and 31");
    return;
  }
  SetPair(collides_, layer1, layer2, ignore);
}

void PhysicsWorld::SetDefaultIgnore(int layer1, int layer2, bool ignore) {
  if (!LayerInRange(layer1) || !LayerInRange(layer2)) {
    Log::Error("Physics.IgnoreLayerCollisionByDefault: layer numbers must be between 0 and 31");
    return;
  }
  SetPair(defaultCollides_, layer1, layer2, ignore);
  SetPair(collides_, layer1, layer2, ignore);
}

bool PhysicsWorld::Ignored(int layer1, int layer2) const {
  if (!LayerInRange(layer1) || !LayerInRange(layer2)) return true;
  return !(collides_[layer1] & (1u << layer2));
}

bool PhysicsWorld::Counts(int i) {
  return states_[i].placed && FactsAt(i).clean;
}

const PhysicsWorld::Facts& PhysicsWorld::FactsAt(int i) {
  Facts& f = facts_[i];
  const std::uint64_t now = Object::stateStamp();
  if (f.at == now) return f;
  const Collider* c = colliders_[i];
  const GameObject* g = c->gameObject();
  f.at = now;
  f.clean = g && SwitchedOn(c);
  f.layer = g ? g->layer() : 0;
  f.receiversKnown = false;
  return f;
}

const PhysicsWorld::Facts& PhysicsWorld::ReceiversAt(int i) {
  FactsAt(i);
  Facts& f = facts_[i];
  if (f.receiversKnown || !f.clean) return f;
  // As a delivery finds them: every component but the colliders, unless marked as dying.
  f.receivers = 0;
  f.receiver = nullptr;
  for (const auto& comp : colliders_[i]->gameObject()->components()) {
    if (comp->isCollider() || comp->destroyPending()) continue;
    if (f.receivers++ == 0) f.receiver = comp.get();
    if (f.receivers == 2) break;
  }
  f.receiversKnown = true;
  return f;
}

bool PhysicsWorld::Clean(const Collider* c, int i) {
  return i >= 0 && i < static_cast<int>(colliders_.size()) && colliders_[i] == c && FactsAt(i).clean;
}

// ---- Broadphase ----------------------------------------------------------------------------------

void PhysicsWorld::TestPair(int x, int y) {
  const Record* rx = &records_[x];
  const Record* ry = &records_[y];
  if (!rx->trigger && !ry->trigger) return;
  if (rx->object == ry->object) return;
  // Tested in registry order, as a pass over every collider would.
  if (x > y) std::swap(x, y), std::swap(rx, ry);
  // The shapes' own test begins with their bounds: asked here first, without the colliders.
  if (!rx->bounds.Overlaps(ry->bounds)) return;
  Collider* cx = colliders_[x];
  Collider* cy = colliders_[y];
  const Core& kx = cores_[x];
  const Core& ky = cores_[y];
  if (kx.capsule && ky.capsule) {
    // The shapes' test of two capsules, on the same values (their bounds are the records' own).
    Vector3 c1, c2;
    float r = kx.radius + ky.radius;
    if (!(shapes::SegmentSegmentDistanceSq(kx.a, kx.b, ky.a, ky.b, c1, c2) <= r * r)) return;
  } else if (!shapes::Overlap(cx->placedShape_, cy->placedShape_)) {
    return;
  }
  if (rx->serial < ry->serial)
    freshOverlaps_.push_back({rx->serial, ry->serial, x, y});
  else
    freshOverlaps_.push_back({ry->serial, rx->serial, y, x});
}

void PhysicsWorld::FindPairsOf(int ci) {
  const Record& rc = records_[ci];
  // A collider switched off keeps no overlaps (switching it on again brings it here).
  if (rc.placed == Placed::No || !rc.on) return;
  const Aabb& region = rc.bounds;
  auto consider = [&](int oi) {
    if (oi == ci) return;
    const Record& ro = records_[oi];
    if (ro.placed == Placed::No || !ro.on) return;
    if (states_[oi].dirty && ro.serial < rc.serial) return;  // found when that one came up
    TestPair(ci, oi);
  };
  if (rc.placed == Placed::Large) {
    for (int i = 0; i < static_cast<int>(records_.size()); ++i)
      if (records_[i].bounds.Overlaps(region)) consider(i);
    return;
  }
  for (const LargeEntry& e : pairLarge_)
    if (e.bounds.Overlaps(region)) consider(e.index);
  for (int cx = rc.cx0; cx <= rc.cx1; ++cx)
    for (int cz = rc.cz0; cz <= rc.cz1; ++cz)
      grid_.ForEachIn(cx, cz, [&](const QueryGrid::Entry& e) {
        if (!e.Meets(region)) return;
        // A pair sharing several cells is taken in the first cell both cover.
        if (std::max(rc.cx0, QueryGrid::CellOf(e.x0)) != cx ||
            std::max(rc.cz0, QueryGrid::CellOf(e.z0)) != cz)
          return;
        consider(e.item);
      });
}

void PhysicsWorld::ForeseeSearch(std::size_t k) const {
  const std::size_t n = dirty_.size();
  if (k + 16 < n) __builtin_prefetch(&records_[dirty_[k + 16]]);
  // Small rectangles (most are one to four cells) cell by cell, larger ones by two corners.
  auto cells = [&](std::size_t at, auto&& each) {
    if (at >= n) return;
    const Record& r = records_[dirty_[at]];
    if (r.placed != Placed::Cells) return;
    if ((r.cx1 - r.cx0 + 1) * (r.cz1 - r.cz0 + 1) > 4) {
      each(r, r.cx0, r.cz0);
      each(r, r.cx1, r.cz1);
      return;
    }
    for (int cx = r.cx0; cx <= r.cx1; ++cx)
      for (int cz = r.cz0; cz <= r.cz1; ++cz) each(r, cx, cz);
  };
  cells(k + 10, [&](const Record&, int cx, int cz) { grid_.PrefetchHead(cx, cz); });
  cells(k + 6, [&](const Record&, int cx, int cz) { grid_.PrefetchFirstEntry(cx, cz); });
  // The entries are at hand by now: the records and shapes of what the search will test.
  cells(k + 3, [&](const Record& r, int cx, int cz) {
    grid_.ForEachIn(cx, cz, [&](const QueryGrid::Entry& e) {
      if (!e.Meets(r.bounds)) return;
      __builtin_prefetch(&records_[e.item]);
      __builtin_prefetch(&cores_[e.item]);
    });
  });
}

void PhysicsWorld::FindPairs() {
  auto before = [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
  freshOverlaps_.clear();
  // The large colliders that take part in pairs (most large ones, a menu's posed models, are off).
  pairLarge_.clear();
  if (!dirty_.empty())
    for (const LargeEntry& e : gridLarge_)
      if (e.on) pairLarge_.push_back(e);
  // Each search looks at a random spot of the field: in a large world, what it reads first is asked
  // for a few searches ahead.
  const std::size_t n = dirty_.size();
  const bool ahead = Large();
  for (std::size_t k = 0; k < n; ++k) {
    if (ahead) ForeseeSearch(k);
    FindPairsOf(dirty_[k]);
  }
  // The overlaps of colliders that stayed put hold; those of the ones placed since were found again:
  // in one pass, the kept ones merged with the new ones.
  if (n > 0) {
    std::sort(freshOverlaps_.begin(), freshOverlaps_.end(), before);
    mergedOverlaps_.clear();
    std::size_t f = 0;
    for (const Pair& p : overlaps_) {
      if (states_[p.ia].dirty || states_[p.ib].dirty) continue;
      for (; f < freshOverlaps_.size() && before(freshOverlaps_[f], p); ++f)
        mergedOverlaps_.push_back(freshOverlaps_[f]);
      mergedOverlaps_.push_back(p);
    }
    mergedOverlaps_.insert(mergedOverlaps_.end(), freshOverlaps_.begin() + static_cast<std::ptrdiff_t>(f),
                           freshOverlaps_.end());
    overlaps_.swap(mergedOverlaps_);
  }
  for (int i : dirty_) states_[i].dirty = false;
  dirty_.clear();
  // What counts this step: both switched on, on layers that meet.
  pairs_.clear();
  for (std::size_t k = 0; k < overlaps_.size(); ++k) {
    const Pair& p = overlaps_[k];
    // Both sides' facts a few pairs ahead; where those are out of date, their colliders, then (once
    // those are at hand) their objects.
    if (ahead && k + 8 < overlaps_.size()) {
      const Pair& q = overlaps_[k + 8];
      __builtin_prefetch(&facts_[q.ia]);
      __builtin_prefetch(&facts_[q.ib]);
    }
    if (ahead && k + 4 < overlaps_.size()) {
      const Pair& q = overlaps_[k + 4];
      const std::uint64_t now = Object::stateStamp();
      if (facts_[q.ia].at != now) __builtin_prefetch(colliders_[q.ia]);
      if (facts_[q.ib].at != now) __builtin_prefetch(colliders_[q.ib]);
    }
    if (!Counts(p.ia) || !Counts(p.ib)) continue;
    const int la = facts_[p.ia].layer, lb = facts_[p.ib].layer;
    if (!LayerInRange(la) || !LayerInRange(lb) || !(collides_[la] & (1u << lb))) continue;
    pairs_.push_back(static_cast<std::uint32_t>(k));
  }
}

// ---- Contacts ------------------------------------------------------------------------------------

void PhysicsWorld::ForgetInContacts(const Collider* c) {
  // Between steps only the contact list holds contacts; during one, the step's own lists.
  for (auto* list : {&contacts_, &exits_, &next_})
    for (Contact& k : *list) {
      if (k.a == c) k.a = nullptr;
      if (k.b == c) k.b = nullptr;
    }
}

void PhysicsWorld::Deliver(Collider* const& self, Collider* const& other, int iSelf, int iOther, Kind kind) {
  void (Component::*fn)(Collider&) = kind == Kind::Enter  ? &Component::OnTriggerEnter
                                     : kind == Kind::Stay ? &Component::OnTriggerStay
                                                          : &Component::OnTriggerExit;
  const char* what = kind == Kind::Enter  ? "OnTriggerEnter"
                     : kind == Kind::Stay ? "OnTriggerStay"
                                          : "OnTriggerExit";
  auto call = [&](Component* comp, Collider* with) {
    // One pointer captured, so the guard's function object needs no allocation.
    struct Call {
      Component* comp;
      void (Component::*fn)(Collider&);
      Collider* other;
    } call{comp, fn, with};
    Engine::Guard(what, [c = &call] { (c->comp->*c->fn)(*c->other); });
  };
  // Both clean, with one receiver or none: what the walk below would find, known without it.
  if (self && other && Clean(self, iSelf) && Clean(other, iOther)) {
    const Facts& f = ReceiversAt(iSelf);
    if (f.receivers == 0) return;
    if (f.receivers == 1) return call(f.receiver, other);
  }
  Collider* me = Live(self);
  if (!me || !Live(other)) return;
  GameObject* g = me->gameObject();
  if (!g || !Hears(g)) return;
  // The first receiver is called before anything else has run; the others are held by handles, as
  // an earlier call may destroy them.
  Component* first = nullptr;
  receivers_.clear();
  for (auto& comp : g->components()) {
    // Colliders themselves have nothing to say.
    if (comp->isCollider()) continue;
    // (One that died was marked as dying first.)
    if (comp->destroyPending()) continue;
    if (!first)
      first = comp.get();
    else
      receivers_.emplace_back(comp.get());
  }
  if (!first) return;
  std::uint64_t resets = resets_;
  if (Collider* with = Live(other))
    call(first, with);
  else
    return;
  for (size_t i = 0; i < receivers_.size(); ++i) {
    Component* comp = receivers_[i].get();
    if (!comp || comp->destroyPending()) continue;
    // An earlier call may have deactivated this side, destroyed the other at once, or reset the engine.
    if (resets != resets_ || !Hears(comp->gameObject())) return;
    Collider* with = Live(other);
    if (!with) return;
    call(comp, with);
  }
}

void PhysicsWorld::Foresee(int i, int stage) const {
  if (i < 0 || i >= static_cast<int>(colliders_.size())) return;
  if (stage == 0) return __builtin_prefetch(&facts_[i]);
  // Known facts name the receiver; otherwise the walk reads the collider, its object, its components.
  const Facts& f = facts_[i];
  if (f.at == Object::stateStamp() && f.clean && f.receiversKnown) {
    if (stage == 1 && f.receiver) __builtin_prefetch(f.receiver);
    return;
  }
  const Collider* c = colliders_[i];
  if (stage == 1) return __builtin_prefetch(c);
  const GameObject* g = c->gameObject();
  if (!g) return;
  if (stage == 2) {
    __builtin_prefetch(g);
    __builtin_prefetch(&g->components_);
    return;
  }
  for (const auto& comp : g->components_) __builtin_prefetch(comp.get());
}

void PhysicsWorld::ForeseeContact(const std::vector<Contact>& list, std::size_t k) const {
  constexpr std::size_t kAhead[] = {16, 12, 6, 2};
  for (int stage = 0; stage < 4; ++stage)
    if (k + kAhead[stage] < list.size()) {
      const Contact& c = list[k + kAhead[stage]];
      Foresee(c.ia, stage);
      Foresee(c.ib, stage);
    }
}

void PhysicsWorld::Step() {
  if (stepping_) return;  // a callback ran the loop again: this step is still being delivered
  stepping_ = true;
  std::uint64_t resets = resets_;
  SyncForStep();
  FindPairs();

  // Compare with the contacts of the previous step (both lists sorted by key): the pairs still in
  // contact and the new ones make the next list, in key order, each marked as a stay or an enter.
  // The lists keep their storage from step to step.
  exits_.clear();
  next_.clear();
  kinds_.clear();
  auto contactFrom = [this](const Pair& p) {
    return Contact{
        p.lo, p.hi, colliders_[p.ia], colliders_[p.ib], states_[p.ia].switchCount, states_[p.ib].switchCount,
        p.ia, p.ib};
  };
  auto enter = [&](const Pair& p) {
    next_.push_back(contactFrom(p));
    kinds_.push_back(kEnter);
  };
  size_t i = 0, j = 0;
  auto pair = [this](size_t at) -> const Pair& { return overlaps_[pairs_[at]]; };
  while (i < contacts_.size() || j < pairs_.size()) {
    bool takeOld = j == pairs_.size() ||
                   (i < contacts_.size() && (contacts_[i].lo != pair(j).lo ? contacts_[i].lo < pair(j).lo
                                                                           : contacts_[i].hi < pair(j).hi));
    bool same = i < contacts_.size() && j < pairs_.size() && contacts_[i].lo == pair(j).lo &&
                contacts_[i].hi == pair(j).hi;
    if (same) {
      const Pair& p = pair(j);
      Contact& old = contacts_[i];
      if (old.switchA == states_[p.ia].switchCount && old.switchB == states_[p.ib].switchCount) {
        old.ia = p.ia, old.ib = p.ib;
        next_.push_back(std::move(old));
        kinds_.push_back(kStay);
      } else {
        exits_.push_back(std::move(old));
        enter(p);
      }
      ++i, ++j;
    } else if (takeOld) {
      exits_.push_back(std::move(contacts_[i++]));
    } else {
      enter(pair(j++));
    }
  }
  contacts_.clear();

  // A pair is delivered when both sides still count as it comes up (so a collider switched off or
  // destroyed by an earlier pair gets no more), and then to both sides, whatever the first side's
  // callbacks did to either collider. Every exit first, then every enter, then every stay.
  auto aborted = [&] { return resets != resets_; };
  const bool ahead = Large();
  // (A clean collider is neither destroyed nor marked, and switched on.)
  auto exists = [&](Collider* x, int i) { return x && (Clean(x, i) || (Live(x) && Exists(x))); };
  auto on = [&](Collider* x, int i) { return x && (Clean(x, i) || (Live(x) && SwitchedOn(x))); };
  for (auto& c : exits_) {
    if (aborted()) break;
    if (!exists(c.a, c.ia) || !exists(c.b, c.ib)) continue;  // destroyed: ends silently
    Deliver(c.a, c.b, c.ia, c.ib, Kind::Exit);
    Deliver(c.b, c.a, c.ib, c.ia, Kind::Exit);
  }
  for (size_t k = 0; k < next_.size() && !aborted(); ++k) {
    if (kinds_[k] != kEnter) continue;
    if (ahead) ForeseeContact(next_, k);
    Contact& c = next_[k];
    if (!on(c.a, c.ia) || !on(c.b, c.ib)) {  // switched off earlier in this step
      kinds_[k] = kDropped;
      continue;
    }
    c.switchA = c.a->switchCount_;
    c.switchB = c.b->switchCount_;
    Deliver(c.a, c.b, c.ia, c.ib, Kind::Enter);
    Deliver(c.b, c.a, c.ib, c.ia, Kind::Enter);
  }
  for (size_t k = 0; k < next_.size(); ++k) {
    if (aborted()) break;
    if (kinds_[k] != kStay) continue;
    if (ahead) ForeseeContact(next_, k);
    Contact& c = next_[k];
    if (!on(c.a, c.ia) || !on(c.b, c.ib)) continue;  // its exit comes at the next step
    Deliver(c.a, c.b, c.ia, c.ib, Kind::Stay);
    Deliver(c.b, c.a, c.ib, c.ia, Kind::Stay);
  }
  if (!aborted()) {
    // The new contact list: the stays and the delivered enters, in key order.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < next_.size(); ++k)
      if (kinds_[k] != kDropped) {
        if (kept != k) next_[kept] = std::move(next_[k]);
        ++kept;
      }
    next_.resize(kept);
    contacts_.swap(next_);
  }
  // Drop the handles now, not at the next step.
  exits_.clear();
  next_.clear();
  receivers_.clear();
  stepping_ = false;
}

}  // namespace engine

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

int CellOf(double v) {
  double q = std::floor(v / PhysicsWorld::kCellSize);
  return static_cast<int>(std::clamp(q, -1.0e6, 1.0e6));
}

bool LayerInRange(int layer) {
  return layer >= 0 && layer < 32;
}

// For an object known to be in memory (a registered collider, its object and their ancestors).
bool Alive(const Object* o) {
  return o->life()->alive;
}

// Cells a query looks at reach this much past its bounds, so rounding at a cell edge loses nothing.
constexpr float kCellSlack = 1e-3f;

bool Finite(const Aabb& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
         std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

// The object counts for lookups (the engine's rule for a dying object, object.h) and is active: in
// one walk up the hierarchy over the objects' own flags (an object is marked as dying before it dies).
bool ObjectCounts(const GameObject* g) {
  for (; g; g = g->parent())
    if (g->destroyPending() || !g->activeSelf()) return false;
  return true;
}

// The object can still hear a message: it exists and is active in the hierarchy (marked for
// destruction or not).
bool Hears(const GameObject* g) {
  for (; g; g = g->parent())
    if (!Alive(g) || !g->activeSelf()) return false;
  return true;
}

// Neither the collider nor its object (or an ancestor) is destroyed or marked for destruction.
bool Exists(const Collider* c) {
  return c->isPresent();
}

bool SwitchedOn(const Collider* c) {
  return !c->destroyPending() && c->enabled() && ObjectCounts(c->gameObject());  // dead: marked too
}

// What a query sees: a collider on a layer in `bits` that counts (enabled, on an active object,
// neither destroyed nor marked for destruction). Every query asks this one question.
bool QuerySees(const Collider* c, std::uint32_t bits) {
  const GameObject* g = c->gameObject();
  if (!g || !LayerInRange(g->layer()) || !(bits & (1u << g->layer()))) return false;
  return SwitchedOn(c);
}

// The passes over every collider wait mostly on memory: each collider and its object are fetched a few
// colliders ahead of their turn.
void AskAhead(const std::vector<Collider*>& list, std::size_t i) {
  constexpr std::size_t kAhead = 8;
  if (i + kAhead < list.size()) {
    const char* c = reinterpret_cast<const char*>(list[i + kAhead]);
    __builtin_prefetch(c);
    __builtin_prefetch(c + 64);
    __builtin_prefetch(c + 128);
  }
  if (i + kAhead / 2 < list.size())
    if (const GameObject* g = list[i + kAhead / 2]->gameObject()) __builtin_prefetch(g);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders may outlive static destruction order.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  defaultCollides_.fill(~0u);
  collides_ = defaultCollides_;
  Rehash(1024);
  // Room for a crowded beach's contacts from the start: a step that reaches a new peak of pairs
  // would otherwise grow these lists in the middle of a run.
  for (auto* list : {&contacts_, &exits_, &enters_, &stays_}) list->reserve(1024);
  pairs_.reserve(2048);
  entered_.reserve(1024);
  receivers_.reserve(32);
  Transform::changed = &PhysicsWorld::TransformChanged;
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
  gridEntries_.reserve(n * kCellsPerCollider);
  pairLarge_.reserve(n);
  for (auto* list : {&pairs_, &overlaps_, &freshOverlaps_, &mergedOverlaps_})
    list->reserve(n * kContactsPerCollider);
  for (auto* list : {&contacts_, &exits_, &enters_, &stays_}) list->reserve(n * kContactsPerCollider);
  entered_.reserve(n * kContactsPerCollider);
  queryCandidates_.reserve(n);
  queryHits_.reserve(n);
}

void PhysicsWorld::Register(Collider* c) {
  EnsureHooked();
  KeepRoomFor(colliders_.size() + 1);
  c->serial_ = nextSerial_++;
  c->registryIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  // Placed at the next query or step: its object and sizes are set after construction.
  c->awaitingPlace_ = true;
  awaitingPlace_.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
  int i = c->registryIndex_;
  if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[i] != c) return;
  Unplace(c);
  if (c->dirty_) {
    dirty_.erase(std::find(dirty_.begin(), dirty_.end(), c));
    c->dirty_ = false;
  }
  if (c->resized_) {
    resized_.erase(std::find(resized_.begin(), resized_.end(), c));
    c->resized_ = false;
  }
  std::erase_if(overlaps_, [c](const Pair& p) { return p.a == c || p.b == c; });
  if (c->awaitingPlace_) {
    auto it = std::find(awaitingPlace_.begin(), awaitingPlace_.end(), c);
    if (it != awaitingPlace_.end()) awaitingPlace_.erase(it);
    c->awaitingPlace_ = false;
  }
  Collider* last = colliders_.back();
  colliders_[i] = last;
  colliders_.pop_back();
  // Its cell entries name it by its place in the registry.
  if (last != c && last->placed_ == Collider::Placed::Cells)
    for (int cx = last->cx0_; cx <= last->cx1_; ++cx)
      for (int cz = last->cz0_; cz <= last->cz1_; ++cz)
        for (int k = gridHeads_[BucketOf(cx, cz)]; k >= 0; k = gridEntries_[k].next) {
          GridEntry& e = gridEntries_[k];
          if (e.collider == last->registryIndex_ && e.cx == cx && e.cz == cz) e.collider = i;
        }
  last->registryIndex_ = i;
  c->registryIndex_ = -1;
}

void PhysicsWorld::Reset() {
  contacts_.clear();
  // The next sync places every collider again, and with that looks for every pair afresh.
  overlaps_.clear();
  for (Collider* c : dirty_) c->dirty_ = false;
  dirty_.clear();
  // What moved meanwhile is forgotten with the list: the next sync looks at everything.
  moved_.clear();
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

bool PhysicsWorld::Prepare(const Collider* c, PhysicsShape& shape) const {
  if (c->destroyPending() || !c->enabled() || c->placed_ == Collider::Placed::No)
    return false;  // dead: marked too
  GameObject* g = c->gameObject();
  if (!g || !ObjectCounts(g)) return false;
  shape = c->placedShape_;
  return true;
}

// ---- Query grid ----------------------------------------------------------------------------------

void PhysicsWorld::TransformChanged(Transform& t) {
  PhysicsWorld& w = Get();
  if (w.colliders_.empty() || w.moveOverflow_) return;
  GameObject* g = t.gameObject();
  if (!w.moved_.empty() && w.moved_.back().get() == g) return;  // position and rotation set together
  // A list longer than the colliders costs more to walk than looking at every collider once.
  if (w.moved_.size() >= w.colliders_.size() + 256) {
    w.moved_.clear();
    w.moveOverflow_ = true;
    return;
  }
  w.moved_.emplace_back(g);
}

int PhysicsWorld::BucketOf(int cx, int cz) const {
  auto h = static_cast<std::uint32_t>(cx) * 0x9E3779B1u ^ static_cast<std::uint32_t>(cz) * 0x85EBCA77u;
  h ^= h >> 15;
  return static_cast<int>(h & static_cast<std::uint32_t>(gridHeads_.size() - 1));
}

void PhysicsWorld::Rehash(std::size_t buckets) {
  gridHeads_.assign(buckets, -1);
  for (int i = 0; i < static_cast<int>(gridEntries_.size()); ++i) {
    GridEntry& e = gridEntries_[i];
    if (e.collider < 0) continue;
    int b = BucketOf(e.cx, e.cz);
    e.next = gridHeads_[b];
    gridHeads_[b] = i;
  }
}

void PhysicsWorld::LinkCell(int cx, int cz, Collider* c) {
  if (gridUsed_ >= gridHeads_.size()) Rehash(gridHeads_.size() * 2);  // chains stay short
  int i;
  if (gridFree_ >= 0) {
    i = gridFree_;
    gridFree_ = gridEntries_[i].next;
  } else {
    i = static_cast<int>(gridEntries_.size());
    gridEntries_.push_back({});
  }
  int b = BucketOf(cx, cz);
  const Aabb& bounds = c->placedShape_.bounds;
  gridEntries_[i] = {cx,           cz,           gridHeads_[b], c->registryIndex_,
                     bounds.min.x, bounds.min.z, bounds.max.x,  bounds.max.z};
  gridHeads_[b] = i;
  ++gridUsed_;
}

void PhysicsWorld::RefreshCells(Collider* c) {
  for (int cx = c->cx0_; cx <= c->cx1_; ++cx)
    for (int cz = c->cz0_; cz <= c->cz1_; ++cz)
      for (int i = gridHeads_[BucketOf(cx, cz)]; i >= 0; i = gridEntries_[i].next) {
        GridEntry& e = gridEntries_[i];
        if (e.collider == c->registryIndex_ && e.cx == cx && e.cz == cz) {
          const Aabb& bounds = c->placedShape_.bounds;
          e.x0 = bounds.min.x, e.z0 = bounds.min.z, e.x1 = bounds.max.x, e.z1 = bounds.max.z;
          break;
        }
      }
}

void PhysicsWorld::UnlinkCell(int cx, int cz, Collider* c) {
  int b = BucketOf(cx, cz);
  for (int* link = &gridHeads_[b]; *link >= 0; link = &gridEntries_[*link].next) {
    GridEntry& e = gridEntries_[*link];
    if (e.collider != c->registryIndex_ || e.cx != cx || e.cz != cz) continue;
    int i = *link;
    *link = e.next;
    e.collider = -1;
    e.next = gridFree_;
    gridFree_ = i;
    --gridUsed_;
    return;
  }
}

void PhysicsWorld::Switched(Collider* c) {
  if (c->registryIndex_ < 0) return;
  MarkDirty(c);
  if (c->placed_ == Collider::Placed::Large) gridLarge_[c->largeIndex_].on = c->on_;
}

void PhysicsWorld::Resized(Collider* c) {
  if (c->resized_ || c->registryIndex_ < 0) return;
  c->resized_ = true;
  resized_.push_back(c);
}

void PhysicsWorld::MarkDirty(Collider* c) {
  if (c->dirty_) return;
  c->dirty_ = true;
  dirty_.push_back(c);
}

void PhysicsWorld::Unplace(Collider* c) {
  if (c->placed_ != Collider::Placed::No) MarkDirty(c);
  if (c->placed_ == Collider::Placed::Cells) {
    for (int cx = c->cx0_; cx <= c->cx1_; ++cx)
      for (int cz = c->cz0_; cz <= c->cz1_; ++cz) UnlinkCell(cx, cz, c);
  } else if (c->placed_ == Collider::Placed::Large) {
    int i = c->largeIndex_;
    gridLarge_[i] = gridLarge_.back();
    gridLarge_[i].collider->largeIndex_ = i;
    gridLarge_.pop_back();
    c->largeIndex_ = -1;
  }
  c->placed_ = Collider::Placed::No;
}

void PhysicsWorld::Place(Collider* c) {
  GameObject* g = c->gameObject();
  if (!g) {
    Unplace(c);
    return;
  }
  MarkDirty(c);
  c->Sizes(c->placedSizes_);
  c->placedShape_ = c->ShapeFor(Collider::PoseOf(*g));
  const Aabb& b = c->placedShape_.bounds;
  if (!Finite(b)) {  // takes part in nothing
    Unplace(c);
    return;
  }
  int cx0 = CellOf(b.min.x), cz0 = CellOf(b.min.z), cx1 = CellOf(b.max.x), cz1 = CellOf(b.max.z);
  bool large = static_cast<long long>(cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxCellsPerBody;
  if (large) {
    if (c->placed_ == Collider::Placed::Large) {
      gridLarge_[c->largeIndex_].bounds = b;
      gridLarge_[c->largeIndex_].on = c->on_;
      return;
    }
    Unplace(c);
    c->placed_ = Collider::Placed::Large;
    c->largeIndex_ = static_cast<int>(gridLarge_.size());
    gridLarge_.push_back({b, c, c->on_});
    return;
  }
  if (c->placed_ == Collider::Placed::Cells && c->cx0_ == cx0 && c->cz0_ == cz0 && c->cx1_ == cx1 &&
      c->cz1_ == cz1) {
    RefreshCells(c);  // same cells: only the shape changed
    return;
  }
  Unplace(c);
  c->placed_ = Collider::Placed::Cells;
  c->cx0_ = cx0, c->cz0_ = cz0, c->cx1_ = cx1, c->cz1_ = cz1;
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cz = cz0; cz <= cz1; ++cz) LinkCell(cx, cz, c);
  GrowExtent(cx0, cz0, cx1, cz1);
}

void PhysicsWorld::GrowExtent(int cx0, int cz0, int cx1, int cz1) {
  if (extent_[2] < extent_[0]) {
    extent_[0] = cx0, extent_[1] = cz0, extent_[2] = cx1, extent_[3] = cz1;
  } else {
    extent_[0] = std::min(extent_[0], cx0), extent_[1] = std::min(extent_[1], cz0);
    extent_[2] = std::max(extent_[2], cx1), extent_[3] = std::max(extent_[3], cz1);
  }
}

void PhysicsWorld::ClearExtent() {
  extent_[0] = extent_[1] = 0;
  extent_[2] = extent_[3] = -1;
}

void PhysicsWorld::PlaceTree(GameObject* g) {
  for (auto& comp : g->components_) {
    Component* c = comp.get();
    if (c->isCollider() && Alive(c)) Place(static_cast<Collider*>(c));
  }
  for (auto& child : g->children_) PlaceTree(child.get());
}

void PhysicsWorld::SyncForStep() {
  if (moveOverflow_) return Sync(true);
  Sync(false);
  // Sizes set since a collider was last placed (a moved one was placed just now, and one set back to
  // what it was placed with stays): the same grid as placing every collider afresh.
  float sizes[Collider::kSizeCount];
  for (Collider* c : resized_) {
    c->resized_ = false;
    c->Sizes(sizes);
    if (std::memcmp(sizes, c->placedSizes_, sizeof sizes) != 0) Place(c);
  }
  resized_.clear();
  // Once a second of steps, the cells in use drawn tight again.
  constexpr int kExtentSteps = 50;
  if (++stepsSinceExtent_ < kExtentSteps) return;
  stepsSinceExtent_ = 0;
  ClearExtent();
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    const Collider* c = colliders_[i];
    AskAhead(colliders_, i);
    if (c->placed_ == Collider::Placed::Cells) GrowExtent(c->cx0_, c->cz0_, c->cx1_, c->cz1_);
  }
}

void PhysicsWorld::Sync(bool all) {
  if (all || moveOverflow_) {
    // Every collider placed with its sizes as they are now.
    for (Collider* c : resized_) c->resized_ = false;
    resized_.clear();
    stepsSinceExtent_ = 0;
    ClearExtent();
    for (Collider* c : colliders_) {
      Place(c);
      if (c->placed_ != Collider::Placed::Cells) continue;
      GrowExtent(c->cx0_, c->cz0_, c->cx1_, c->cz1_);
    }
    for (Collider* c : awaitingPlace_) c->awaitingPlace_ = false;
    awaitingPlace_.clear();
    moved_.clear();
    moveOverflow_ = false;
    return;
  }
  for (Collider* c : awaitingPlace_) {
    c->awaitingPlace_ = false;
    Place(c);
  }
  awaitingPlace_.clear();
  for (auto& ref : moved_)
    if (GameObject* g = ref.get()) PlaceTree(g);
  moved_.clear();
}

void PhysicsWorld::BeginQuery(std::vector<Candidate>& out) {
  Sync(false);
  out.clear();
  if (++queryMark_ == 0) {  // wrapped: no collider may look seen already
    for (Collider* c : colliders_) c->queryMark_ = 0;
    queryMark_ = 1;
  }
}

void PhysicsWorld::Consider(Collider* c, std::uint32_t bits, const Aabb& region,
                            std::vector<Candidate>& out) {
  if (c->queryMark_ == queryMark_) return;
  c->queryMark_ = queryMark_;
  // The bounds first: they are at hand, while what the query sees walks up the hierarchy.
  if (c->placed_ == Collider::Placed::No || !c->placedShape_.bounds.Overlaps(region)) return;
  if (!QuerySees(c, bits)) return;
  out.push_back({c, c->placedShape_});
}

void PhysicsWorld::ConsiderCell(int cx, int cz, std::uint32_t bits, const Aabb& region,
                                std::vector<Candidate>& out) {
  for (int i = gridHeads_[BucketOf(cx, cz)]; i >= 0; i = gridEntries_[i].next) {
    const GridEntry& e = gridEntries_[i];
    if (e.cx == cx && e.cz == cz && e.Meets(region)) Consider(colliders_[e.collider], bits, region, out);
  }
}

void PhysicsWorld::ConsiderLarge(std::uint32_t bits, const Aabb& region, std::vector<Candidate>& out) {
  for (const LargeEntry& e : gridLarge_)
    if (e.bounds.Overlaps(region)) Consider(e.collider, bits, region, out);
}

void PhysicsWorld::ScanAll(std::uint32_t bits, const Aabb& region, std::vector<Candidate>& out) {
  for (Collider* c : colliders_) Consider(c, bits, region, out);
}

void PhysicsWorld::EndQuery(std::vector<Candidate>& out) {
  std::sort(out.begin(), out.end(), [](const Candidate& x, const Candidate& y) {
    return x.collider->serial() < y.collider->serial();
  });
}

void PhysicsWorld::Gather(int mask, const Aabb& region, std::vector<Candidate>& out) {
  BeginQuery(out);
  auto bits = static_cast<std::uint32_t>(mask);
  ConsiderLarge(bits, region, out);
  if (!Finite(region)) return EndQuery(out);
  // Only the part of the region where something is placed.
  int cx0 = std::max(CellOf(region.min.x - kCellSlack), extent_[0]);
  int cz0 = std::max(CellOf(region.min.z - kCellSlack), extent_[1]);
  int cx1 = std::min(CellOf(region.max.x + kCellSlack), extent_[2]);
  int cz1 = std::min(CellOf(region.max.z + kCellSlack), extent_[3]);
  if (cx1 < cx0 || cz1 < cz0) return EndQuery(out);
  long long cells = static_cast<long long>(cx1 - cx0 + 1) * (cz1 - cz0 + 1);
  if (cells > static_cast<long long>(colliders_.size()) + 16) {  // scanning costs less
    ScanAll(bits, region, out);
  } else {
    for (int cx = cx0; cx <= cx1; ++cx)
      for (int cz = cz0; cz <= cz1; ++cz) ConsiderCell(cx, cz, bits, region, out);
  }
  EndQuery(out);
}

void PhysicsWorld::GatherAlong(int mask, const Vector3& origin, const Vector3& dir, float distance,
                               float radius, const Aabb& region, std::vector<Candidate>& out) {
  BeginQuery(out);
  auto bits = static_cast<std::uint32_t>(mask);
  ConsiderLarge(bits, region, out);
  if (extent_[2] < extent_[0] || !std::isfinite(origin.x) || !std::isfinite(origin.z) ||
      !std::isfinite(radius))
    return EndQuery(out);
  // The path on the ground plane, p(t) = o + d t for t in [t0, t1], clipped to the placed cells.
  double r = static_cast<double>(radius) + kCellSlack;
  float ox = origin.x, oz = origin.z, dx = dir.x, dz = dir.z;
  bool flat = dx == 0.0f && dz == 0.0f;
  double t0 = 0.0, t1 = flat ? 0.0 : std::max(0.0f, distance);
  const double lo[2] = {extent_[0] * double(kCellSize) - r, extent_[1] * double(kCellSize) - r};
  const double hi[2] = {(extent_[2] + 1) * double(kCellSize) + r, (extent_[3] + 1) * double(kCellSize) + r};
  const double o[2] = {ox, oz}, d[2] = {flat ? 0.0f : dx, flat ? 0.0f : dz};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0.0) {
      if (o[k] < lo[k] || o[k] > hi[k]) return EndQuery(out);
      continue;
    }
    double a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return EndQuery(out);
  }
  double xa = o[0] + d[0] * t0, xb = o[0] + d[0] * t1;
  int cx0 = CellOf(std::min(xa, xb) - r);
  int cx1 = CellOf(std::max(xa, xb) + r);
  // Past this many cells, looking at every collider costs less.
  long long budget = static_cast<long long>(colliders_.size()) + 16, visited = 0;
  for (int cx = cx0; cx <= cx1; ++cx) {
    // The stretch of the path whose disc reaches into this column.
    double s0 = t0, s1 = t1;
    if (d[0] != 0.0) {
      double a = (cx * double(kCellSize) - r - o[0]) / d[0];
      double b = ((cx + 1) * double(kCellSize) + r - o[0]) / d[0];
      if (a > b) std::swap(a, b);
      s0 = std::max(s0, a);
      s1 = std::min(s1, b);
      if (s0 > s1) continue;
    }
    double za = o[1] + d[1] * s0, zb = o[1] + d[1] * s1;
    int cz0 = CellOf(std::min(za, zb) - r);
    int cz1 = CellOf(std::max(za, zb) + r);
    visited += cz1 - cz0 + 1;
    if (visited > budget) {
      ScanAll(bits, region, out);  // what the cells already gave stays, once
      return EndQuery(out);
    }
    for (int cz = cz0; cz <= cz1; ++cz) ConsiderCell(cx, cz, bits, region, out);
  }
  EndQuery(out);
}

// ---- Broadphase ----------------------------------------------------------------------------------

void PhysicsWorld::TestPair(Collider* x, Collider* y) {
  if (!x->isTrigger && !y->isTrigger) return;
  if (x->gameObject() == y->gameObject()) return;
  // Tested in registry order, as a pass over every collider would.
  if (x->registryIndex_ > y->registryIndex_) std::swap(x, y);
  if (!shapes::Overlap(x->placedShape_, y->placedShape_)) return;
  if (x->serial_ < y->serial_)
    freshOverlaps_.push_back({x->serial_, y->serial_, x, y});
  else
    freshOverlaps_.push_back({y->serial_, x->serial_, y, x});
}

void PhysicsWorld::FindPairsOf(Collider* c) {
  // A collider switched off keeps no overlaps (switching it on again brings it here).
  if (c->placed_ == Collider::Placed::No || !c->on_) return;
  const Aabb& region = c->placedShape_.bounds;
  auto consider = [&](Collider* o) {
    if (o == c || o->placed_ == Collider::Placed::No || !o->on_) return;
    if (o->dirty_ && o->serial_ < c->serial_) return;  // found when that one came up
    TestPair(c, o);
  };
  if (c->placed_ == Collider::Placed::Large) {
    for (Collider* o : colliders_)
      if (o->placedShape_.bounds.Overlaps(region)) consider(o);
    return;
  }
  for (const LargeEntry& e : pairLarge_)
    if (e.bounds.Overlaps(region)) consider(e.collider);
  for (int cx = c->cx0_; cx <= c->cx1_; ++cx)
    for (int cz = c->cz0_; cz <= c->cz1_; ++cz)
      for (int i = gridHeads_[BucketOf(cx, cz)]; i >= 0; i = gridEntries_[i].next) {
        const GridEntry& e = gridEntries_[i];
        if (e.cx != cx || e.cz != cz || !e.Meets(region)) continue;
        // A pair sharing several cells is taken in the first cell both cover.
        if (std::max(c->cx0_, CellOf(e.x0)) != cx || std::max(c->cz0_, CellOf(e.z0)) != cz) continue;
        consider(colliders_[e.collider]);
      }
}

void PhysicsWorld::FindPairs() {
  auto before = [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
  // The overlaps of colliders that stayed put hold; those of the ones placed since are found again.
  std::erase_if(overlaps_, [](const Pair& p) { return p.a->dirty_ || p.b->dirty_; });
  freshOverlaps_.clear();
  // The large colliders that take part in pairs (most large ones, a menu's posed models, are off).
  pairLarge_.clear();
  if (!dirty_.empty())
    for (const LargeEntry& e : gridLarge_)
      if (e.on) pairLarge_.push_back(e);
  for (Collider* c : dirty_) FindPairsOf(c);
  for (Collider* c : dirty_) c->dirty_ = false;
  dirty_.clear();
  if (!freshOverlaps_.empty()) {
    std::sort(freshOverlaps_.begin(), freshOverlaps_.end(), before);
    mergedOverlaps_.clear();
    std::merge(overlaps_.begin(), overlaps_.end(), freshOverlaps_.begin(), freshOverlaps_.end(),
               std::back_inserter(mergedOverlaps_), before);
    overlaps_.swap(mergedOverlaps_);
  }
  // What counts this step: both switched on, on layers that meet.
  pairs_.clear();
  PhysicsShape shape;
  for (const Pair& p : overlaps_) {
    if (!Prepare(p.a, shape) || !Prepare(p.b, shape)) continue;
    const int la = p.a->gameObject()->layer(), lb = p.b->gameObject()->layer();
    if (!LayerInRange(la) || !LayerInRange(lb) || !(collides_[la] & (1u << lb))) continue;
    pairs_.push_back(p);
  }
}

// ---- Contacts ------------------------------------------------------------------------------------

void PhysicsWorld::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, Kind kind) {
  Collider* me = self.get();
  if (!me || !other) return;
  GameObject* g = me->gameObject();
  if (!g || !Hears(g)) return;
  void (Component::*fn)(Collider&) = kind == Kind::Enter  ? &Component::OnTriggerEnter
                                     : kind == Kind::Stay ? &Component::OnTriggerStay
                                                          : &Component::OnTriggerExit;
  const char* what = kind == Kind::Enter  ? "OnTriggerEnter"
                     : kind == Kind::Stay ? "OnTriggerStay"
                                          : "OnTriggerExit";
  receivers_.clear();
  for (auto& comp : g->components()) {
    // Colliders themselves have nothing to say.
    if (comp->isCollider()) continue;
    if (Alive(comp.get()) && !comp->destroyPending()) receivers_.emplace_back(comp.get());
  }
  std::uint64_t resets = resets_;
  for (size_t i = 0; i < receivers_.size(); ++i) {
    Component* comp = receivers_[i].get();
    if (!comp || comp->destroyPending()) continue;
    // An earlier call may have deactivated this side, destroyed the other at once, or reset the engine.
    if (resets != resets_ || !Hears(comp->gameObject())) return;
    Collider* with = other.get();
    if (!with) return;
    // One pointer captured, so the guard's function object needs no allocation.
    struct Call {
      Component* comp;
      void (Component::*fn)(Collider&);
      Collider* other;
    } call{comp, fn, with};
    Engine::Guard(what, [c = &call] { (c->comp->*c->fn)(*c->other); });
  }
}

void PhysicsWorld::Step() {
  if (stepping_) return;  // a callback ran the loop again: this step is still being delivered
  stepping_ = true;
  std::uint64_t resets = resets_;
  SyncForStep();
  FindPairs();

  // Compare with the contacts of the previous step (both lists sorted by key). The lists keep their
  // storage from step to step.
  exits_.clear();
  enters_.clear();
  stays_.clear();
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
        stays_.push_back(std::move(contacts_[i]));
      } else {
        exits_.push_back(std::move(contacts_[i]));
        enters_.push_back(contactFrom(p));
      }
      ++i, ++j;
    } else if (takeOld) {
      exits_.push_back(std::move(contacts_[i++]));
    } else {
      enters_.push_back(contactFrom(pairs_[j++]));
    }
  }
  contacts_.clear();

  // A pair is delivered when both sides still count as it comes up (so a collider switched off or
  // destroyed by an earlier pair gets no more), and then to both sides, whatever the first side's
  // callbacks did to either collider.
  auto aborted = [&] { return resets != resets_; };
  for (auto& c : exits_) {
    if (aborted()) break;
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b || !Exists(a) || !Exists(b)) continue;  // destroyed: ends silently
    Deliver(c.a, c.b, Kind::Exit);
    Deliver(c.b, c.a, Kind::Exit);
  }
  entered_.assign(enters_.size(), 0);
  for (size_t k = 0; k < enters_.size() && !aborted(); ++k) {
    Contact& c = enters_[k];
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b || !SwitchedOn(a) || !SwitchedOn(b)) continue;  // switched off earlier in this step
    c.switchA = a->switchCount_;
    c.switchB = b->switchCount_;
    entered_[k] = 1;
    Deliver(c.a, c.b, Kind::Enter);
    Deliver(c.b, c.a, Kind::Enter);
  }
  for (auto& c : stays_) {
    if (aborted()) break;
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b || !SwitchedOn(a) || !SwitchedOn(b)) continue;  // its exit comes at the next step
    Deliver(c.a, c.b, Kind::Stay);
    Deliver(c.b, c.a, Kind::Stay);
  }
  if (!aborted()) {
    // The new contact list: the stays and the delivered enters, merged back into key order.
    contacts_.reserve(enters_.size() + stays_.size());
    size_t e = 0, t = 0;
    auto before = [](const Contact& x, const Contact& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
    while (e < enters_.size() || t < stays_.size()) {
      if (e < enters_.size() && !entered_[e]) {
        ++e;
      } else if (t == stays_.size() || (e < enters_.size() && before(enters_[e], stays_[t]))) {
        contacts_.push_back(std::move(enters_[e++]));
      } else {
        contacts_.push_back(std::move(stays_[t++]));
      }
    }
  }
  // Drop the handles now, not at the next step.
  exits_.clear();
  enters_.clear();
  stays_.clear();
  receivers_.clear();
  stepping_ = false;
}

}  // namespace engine

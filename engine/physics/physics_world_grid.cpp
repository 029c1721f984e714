// The physics world's query grid: placing colliders as they move, switch and resize, and the queries'
// search through the cells.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/collider_state.h"
#include "engine/physics/physics_world.h"

namespace engine {
using namespace collider_state;
namespace {

int CellOf(double v) {
  return QueryGrid::CellOf(v);
}

// The same cell as CellOf for every v but NaN (which no walk passes), in fewer steps (the queries' cell walks
// ask it a few times per column): the quotient by the cell size (a power of two, so exact), clamped to the
// same range, then rounded down by truncating and stepping down below a negative fraction.
int WalkCellOf(double v) {
  double q = v / QueryGrid::kCellSize;
  if (q < -1.0e6)
    q = -1.0e6;
  else if (q > 1.0e6)
    q = 1.0e6;
  const int i = static_cast<int>(q);
  return i - (static_cast<double>(i) > q ? 1 : 0);
}

// Cells a query looks at reach this much past its bounds, so rounding at a cell edge loses nothing.
constexpr float kCellSlack = 1e-3f;

bool Finite(const Aabb& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
         std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

// Off until its own OnEnable runs or the engine tells of an activation above it: given to Destroy, or
// on an object switched off by its own flag or an ancestor's (an object switched on again is told
// first). Being below an object given to Destroy does not count: a destroy step may move it out.
bool StaysOff(const Collider* c) {
  if (c->destroyPending()) return true;
  for (const GameObject* g = c->gameObject(); g; g = g->parent())
    if (!g->activeSelf()) return true;
  return false;
}

}  // namespace

void PhysicsWorld::TransformChanged(Transform& t) {
  PhysicsWorld& w = Get();
  if (w.colliders_.empty() || w.moveOverflow_) return;
  GameObject* g = t.gameObject();
  if (g->collidersBeneath_ == 0) return;  // nothing placed moves with it
  // Position and rotation set together.
  if (!w.moved_.empty() && w.moved_.back() == g && !Dead(g)) return;
  // A list longer than the colliders costs more to walk than looking at every collider once.
  if (w.moved_.size() >= w.colliders_.size() + 256) {
    w.ClearMoved();
    w.moveOverflow_ = true;
    return;
  }
  g->movedListed_ = true;
  w.moved_.push_back(g);
}

void PhysicsWorld::FreeingMoved(GameObject* g) {
  for (GameObject*& m : Get().moved_)
    if (m == g) m = nullptr;
}

void PhysicsWorld::ClearMoved() {
  for (GameObject* g : moved_)
    if (g) g->movedListed_ = false;
  moved_.clear();
}

void PhysicsWorld::Switched(Collider* c) {
  if (c->registryIndex_ < 0) return;
  Record& r = RecordOf(c);
  r.on = c->on_;
  states_[c->registryIndex_].switchCount = c->switchCount_;
  MarkDirty(c);
  // Its OnDisable comes after the flags that switched it off. Disabled on its own (after an OnEnable,
  // so enabling it runs that again) it stays off until then, and otherwise as StaysOff says.
  SetOffKnown(c, !c->on_ && (!c->enabled() || StaysOff(c)));
  if (r.placed == Placed::Large) LargeList(c)[c->largeIndex_].on = c->on_;
}

void PhysicsWorld::SetOffKnown(Collider* c, bool off) {
  if (c->offKnown_ == off) return;
  if (c->registryIndex_ < 0 || RecordOf(c).placed != Placed::Large) {
    c->offKnown_ = off;
    return;
  }
  std::vector<LargeEntry>& from = LargeList(c);
  const int i = c->largeIndex_;
  LargeEntry e = from[i];
  from[i] = from.back();
  from[i].collider->largeIndex_ = i;
  from.pop_back();
  c->offKnown_ = off;
  std::vector<LargeEntry>& to = LargeList(c);
  c->largeIndex_ = static_cast<int>(to.size());
  to.push_back(e);
}

void PhysicsWorld::Activating(GameObject* g) {
  Get().ActivatingTree(g);
}

void PhysicsWorld::ActivatingTree(GameObject* g) {
  if (g->collidersBeneath_ == 0) return;
  for (auto& comp : g->components_)
    if (comp->isCollider()) SetOffKnown(static_cast<Collider*>(comp.get()), false);
  for (auto& child : g->children_)
    if (child->activeSelf()) ActivatingTree(child.get());
}

void PhysicsWorld::Resized(Collider* c) {
  if (c->resized_ || c->registryIndex_ < 0) return;
  c->resized_ = true;
  resized_.push_back(c);
}

void PhysicsWorld::MarkDirty(Collider* c) {
  PairState& s = states_[c->registryIndex_];
  if (s.dirty) return;
  s.dirty = true;
  dirty_.push_back(c->registryIndex_);
}

void PhysicsWorld::Unplace(Collider* c) {
  Record& r = RecordOf(c);
  if (r.placed != Placed::No) MarkDirty(c);
  if (r.placed == Placed::Cells) {
    for (int cx = r.cx0; cx <= r.cx1; ++cx)
      for (int cz = r.cz0; cz <= r.cz1; ++cz) grid_.Unlink(cx, cz, c->registryIndex_);
  } else if (r.placed == Placed::Large) {
    std::vector<LargeEntry>& list = LargeList(c);
    int i = c->largeIndex_;
    list[i] = list.back();
    list[i].collider->largeIndex_ = i;
    list.pop_back();
    c->largeIndex_ = -1;
  }
  r.placed = Placed::No;
  states_[c->registryIndex_].placed = false;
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
  Record& r = RecordOf(c);
  r.bounds = b;
  r.object = g;
  const PhysicsShape& s = c->placedShape_;
  cores_[c->registryIndex_] = {s.a, s.b, s.radius, s.kind == PhysicsShape::Kind::Capsule};
  r.trigger = c->isTrigger.get();
  int cx0 = CellOf(b.min.x), cz0 = CellOf(b.min.z), cx1 = CellOf(b.max.x), cz1 = CellOf(b.max.z);
  bool large = static_cast<long long>(cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxCellsPerBody;
  if (large) {
    if (r.placed == Placed::Large) {
      LargeList(c)[c->largeIndex_].bounds = b;
      LargeList(c)[c->largeIndex_].on = c->on_;
      if (!c->on_ && !c->offKnown_ && StaysOff(c)) SetOffKnown(c, true);
      return;
    }
    Unplace(c);
    r.placed = Placed::Large;
    states_[c->registryIndex_].placed = true;
    std::vector<LargeEntry>& list = LargeList(c);
    c->largeIndex_ = static_cast<int>(list.size());
    list.push_back({b, c, c->registryIndex_, c->on_});
    if (!c->on_ && !c->offKnown_ && StaysOff(c)) SetOffKnown(c, true);  // never switched on yet
    return;
  }
  const int i = c->registryIndex_;
  if (r.placed == Placed::Cells && r.cx0 == cx0 && r.cz0 == cz0 && r.cx1 == cx1 && r.cz1 == cz1) {
    grid_.Refresh(cx0, cz0, cx1, cz1, i, b);  // same cells: only the shape changed
    return;
  }
  Unplace(c);
  r.placed = Placed::Cells;
  states_[i].placed = true;
  r.cx0 = cx0, r.cz0 = cz0, r.cx1 = cx1, r.cz1 = cz1;
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cz = cz0; cz <= cz1; ++cz) grid_.Link(cx, cz, i, b);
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
  if (g->collidersBeneath_ == 0) return;
  // The object's own count is of its live colliders: the walk ends at the last one.
  if (int own = g->ownColliders_)
    for (auto& comp : g->components_) {
      Component* c = comp.get();
      if (c->isCollider() && Live(static_cast<Collider*>(c))) {
        Place(static_cast<Collider*>(c));
        if (--own == 0) break;
      }
    }
  if (g->collidersBeneath_ == g->ownColliders_) return;  // none beneath its children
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
  // Once a second of steps, the cells in use drawn tight again, and the cells' storage laid out anew
  // when moves have scattered it.
  constexpr int kExtentSteps = 50;
  if (++stepsSinceExtent_ < kExtentSteps) return;
  stepsSinceExtent_ = 0;
  ClearExtent();
  for (const Record& r : records_)
    if (r.placed == Placed::Cells) GrowExtent(r.cx0, r.cz0, r.cx1, r.cz1);
  grid_.CompactWhenScattered();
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
      const Record& r = RecordOf(c);
      if (r.placed != Placed::Cells) continue;
      GrowExtent(r.cx0, r.cz0, r.cx1, r.cz1);
    }
    grid_.CompactWhenScattered();
    for (Collider* c : awaitingPlace_) c->awaitingPlace_ = false;
    awaitingPlace_.clear();
    ClearMoved();
    moveOverflow_ = false;
    return;
  }
  for (Collider* c : awaitingPlace_) {
    c->awaitingPlace_ = false;
    Place(c);
  }
  awaitingPlace_.clear();
  for (GameObject* g : moved_)
    if (g) {
      g->movedListed_ = false;
      if (!Dead(g)) PlaceTree(g);
    }
  moved_.clear();
}

// ---- Queries -------------------------------------------------------------------------------------

void PhysicsWorld::BeginQuery(std::vector<Candidate>& out) {
  Sync(false);
  out.clear();
  if (++queryMark_ == 0) {  // wrapped: no collider may look seen already
    for (Record& r : records_) r.queryMark = 0;
    queryMark_ = 1;
  }
}

// In line at the cell walks: most entries are turned away by the mark or the bounds.
inline __attribute__((always_inline)) void PhysicsWorld::Consider(int i, std::uint32_t bits,
                                                                  const Aabb& region,
                                                                  std::vector<Candidate>& out) {
  Record& r = records_[i];
  if (r.queryMark == queryMark_) return;
  r.queryMark = queryMark_;
  // The bounds first: they are at hand, while what the query sees walks up the hierarchy.
  if (r.placed == Placed::No || !r.bounds.Overlaps(region)) return;
  Collider* c = colliders_[i];
  if (!QuerySees(c, r.object, bits)) return;
  out.push_back({c, &c->placedShape_, r.serial});
}

void PhysicsWorld::ConsiderCell(int cx, int cz, std::uint32_t bits, const Aabb& region,
                                std::vector<Candidate>& out) {
  grid_.ForEachIn(cx, cz, [&](const QueryGrid::Entry& e) {
    if (e.Meets(region)) Consider(e.item, bits, region, out);
  });
}

inline __attribute__((always_inline)) void PhysicsWorld::ConsiderLarge(std::uint32_t bits, const Aabb& region,
                                                                       std::vector<Candidate>& out) {
  for (const LargeEntry& e : gridLarge_)
    if (e.bounds.Overlaps(region)) Consider(e.index, bits, region, out);
}

void PhysicsWorld::ScanAll(std::uint32_t bits, const Aabb& region, std::vector<Candidate>& out) {
  for (int i = 0; i < static_cast<int>(records_.size()); ++i) Consider(i, bits, region, out);
}

void PhysicsWorld::EndQuery(std::vector<Candidate>& out) {
  // Serials are unique, so any sort gives the one order; a few candidates, often in order already,
  // take an insertion sort.
  const std::size_t n = out.size();
  if (n > 16) {
    std::sort(out.begin(), out.end(),
              [](const Candidate& x, const Candidate& y) { return x.serial < y.serial; });
    return;
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (out[k - 1].serial < out[k].serial) continue;
    const Candidate moving = out[k];
    std::size_t j = k;
    for (; j > 0 && moving.serial < out[j - 1].serial; --j) out[j] = out[j - 1];
    out[j] = moving;
  }
}

void PhysicsWorld::Gather(int mask, const Aabb& region, std::vector<Candidate>& out) {
  BeginQuery(out);
  auto bits = static_cast<std::uint32_t>(mask);
  ConsiderLarge(bits, region, out);
  if (!Finite(region)) return EndQuery(out);
  // Only the part of the region where something is placed.
  int cx0 = std::max(WalkCellOf(region.min.x - kCellSlack), extent_[0]);
  int cz0 = std::max(WalkCellOf(region.min.z - kCellSlack), extent_[1]);
  int cx1 = std::min(WalkCellOf(region.max.x + kCellSlack), extent_[2]);
  int cz1 = std::min(WalkCellOf(region.max.z + kCellSlack), extent_[3]);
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
  int cx0 = WalkCellOf(std::min(xa, xb) - r);
  int cx1 = WalkCellOf(std::max(xa, xb) + r);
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
    int cz0 = WalkCellOf(std::min(za, zb) - r);
    int cz1 = WalkCellOf(std::max(za, zb) + r);
    visited += cz1 - cz0 + 1;
    if (visited > budget) {
      ScanAll(bits, region, out);  // what the cells already gave stays, once
      return EndQuery(out);
    }
    for (int cz = cz0; cz <= cz1; ++cz) ConsiderCell(cx, cz, bits, region, out);
  }
  EndQuery(out);
}

}  // namespace engine

// The physics state behind Physics and the colliders (not for game code): the collider registry, the
// uniform-grid broadphase of the step, the query grid, the contact list and the per-step dispatch.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/query_grid.h"

namespace engine {

class PhysicsWorld {
 public:
  // Grid cells are this many units square on the ground plane (x, z).
  static constexpr float kCellSize = QueryGrid::kCellSize;
  // A collider spanning more cells than this is tested against every other one instead.
  static constexpr int kMaxCellsPerBody = 64;

  static PhysicsWorld& Get();

  void Register(Collider* c);
  void Unregister(Collider* c);
  // A collider switched on or off: its overlaps are drawn again at the next step.
  void Switched(Collider* c);
  // One of a collider's sizes or its trigger flag was set: the next step compares them with those it
  // was placed with (and only then).
  void Resized(Collider* c);

  // One fixed step's trigger pass: find the overlapping pairs and deliver enter / stay / exit.
  void Step();
  // Forgets every contact and restores the collision matrix to its defaults.
  void Reset();

  void SetIgnore(int layer1, int layer2, bool ignore);
  // In the defaults and in the current matrix.
  void SetDefaultIgnore(int layer1, int layer2, bool ignore);
  bool Ignored(int layer1, int layer2) const;

  // Colliders that count for queries, on a layer in `mask`, whose bounds meet `region`, with their
  // world shapes, in creation order (each once). Found through the grid cells `region` covers.
  struct Candidate {
    Collider* collider;
    // The collider's placed shape: it stays as it is until the next sync, i.e. while the caller
    // tests the candidates (the shape tests run no game code).
    const PhysicsShape* shape;
    std::uint64_t serial;  // the collider's
  };
  void Gather(int mask, const Aabb& region, std::vector<Candidate>& out);
  // The same for a sphere of `radius` moving from `origin` along the unit `dir` for `distance`
  // (`region` bounds the whole path): only the cells along the path are visited.
  void GatherAlong(int mask, const Vector3& origin, const Vector3& dir, float distance, float radius,
                   const Aabb& region, std::vector<Candidate>& out);

  // Scratch lists for the queries that return a single hit (queries never run inside one another).
  std::vector<Candidate>& queryCandidates() { return queryCandidates_; }

  // The colliders alive on `g` and beneath it, as the engine keeps count (for tests).
  static int CollidersBeneath(const GameObject& g) { return g.collidersBeneath_; }
  // Large colliders the queries skip, known to be off.
  std::size_t skippedLargeCount() const { return offLarge_.size(); }

  std::size_t contactCount() const { return contacts_.size(); }
  std::size_t colliderCount() const { return colliders_.size(); }

 private:
  struct Pair {
    std::uint64_t lo, hi;  // serials, lo < hi
    int ia, ib;            // the two colliders' places in the registry, the lower serial's first
  };
  // Names its colliders by pointer: the world forgets a collider in every contact list as it is freed
  // (Unregister), so a pointer here is always one to a registered collider, or null.
  struct Contact {
    std::uint64_t lo, hi;
    Collider* a;
    Collider* b;
    std::uint32_t switchA, switchB;
    // The two colliders' places in the registry when the pair was last found: only a hint for
    // asking memory ahead (a place may have changed hands since).
    int ia, ib;
  };
  enum class Kind { Enter, Stay, Exit };
  enum class Placed : std::uint8_t { No, Cells, Large };
  // What the step's and the queries' loops read of each registered collider, at its place in the
  // registry, in one cache line: they look at the collider and its object only when it matters (a
  // pair's shapes, what a query sees, whether a pair counts).
  struct alignas(64) Record {
    Aabb bounds;               // the world bounds it was placed with
    std::uint64_t serial;      // the collider's
    const GameObject* object;  // its object when placed
    int cx0, cz0, cx1, cz1;    // the cells it covers, when placed in cells
    std::uint32_t queryMark;   // the last query that saw it (each collider reported once)
    Placed placed;             // on the query grid, and how
    bool on;                   // switched on (its OnEnable ran and its OnDisable has not)
    bool trigger;              // its trigger flag when placed
  };
  static_assert(sizeof(Record) == 64);
  // What the step read of a registered collider and its object, at the same place, kept while the
  // engine's count of such changes (Object::stateStamp) stays where it was: read again at the first
  // look after any change, so it always says what reading the objects would say now.
  struct Facts {
    std::uint64_t at = 0;  // the stamp it was read at (0: never)
    // The only component of its object that hears its contacts, when `receivers` is 1.
    Component* receiver = nullptr;
    int layer = 0;                // its object's
    std::uint8_t receivers = 0;   // components that hear its contacts: 0, 1, or 2 for more
    bool receiversKnown = false;  // `receivers` and `receiver` read at the same stamp
    // Attached and switched on: enabled, and neither it nor its object or an ancestor is marked for
    // destruction (so all of them exist and its object hears) or inactive.
    bool clean = false;
  };
  static_assert(sizeof(Facts) == 24);
  // A placed capsule or sphere's own shape (the segment and radius of Collider::placedShape_), at the
  // same place: the pair test of two of them reads these, not the colliders.
  struct Core {
    Vector3 a, b;
    float radius;
    bool capsule;  // else a box: the test reads the collider's shape
  };
  static_assert(sizeof(Core) == 32);
  // What the passes over every pair read of each side, denser still, at the same place.
  struct PairState {
    std::uint32_t switchCount;  // the collider's
    bool dirty;                 // placed, taken off the grid or switched since the last pair search
    bool placed;                // on the query grid
  };

  void EnsureHooked();
  // Sizes the step's and the queries' lists for `colliders` registered colliders (growing in doubling
  // steps, at registration only), so that a step or a query reaching a new peak in play grows nothing.
  void KeepRoomFor(std::size_t colliders);
  // The collider (at place `i`) counts now and is placed.
  bool Counts(int i);
  // The facts of the collider at place `i`, read again when anything changed since.
  const Facts& FactsAt(int i);
  // The same with its receivers known (for a clean collider).
  const Facts& ReceiversAt(int i);
  // `c` is clean (Facts::clean), `i` being where it was last seen in the registry (only a hint).
  bool Clean(const Collider* c, int i);
  // The step's pairs: the overlapping pairs kept from the last step for colliders that stayed put,
  // those of the colliders placed since found through the grid, then what counts now.
  void FindPairs();
  // The overlapping pairs of `c`, placed since the last step, with colliders that stayed put or come
  // later in creation order (each pair found once).
  void FindPairsOf(int i);
  // Asks memory for what the pair search of dirty_[k] and those after it will read, in stages (the
  // record; its cells' chain heads; their first entries; the records and shapes those entries name).
  void ForeseeSearch(std::size_t k) const;
  void TestPair(int x, int y);
  void MarkDirty(Collider* c);
  // Asks memory for what delivering to the collider at place `i` reads, in stages (0: its facts; 1: the
  // receiver they name, or else the collider; 2: its object; 3: the object's components), each a
  // little after the one
  // before, whose memory it reads. (Reads only registered colliders and what they hold, all live.)
  void Foresee(int i, int stage) const;
  // A world whose colliders and objects outgrow the caches: the step's passes ask memory ahead.
  bool Large() const { return colliders_.size() >= 1500; }
  void ForeseeContact(const std::vector<Contact>& list, std::size_t k) const;
  // Delivers one message about `other` to the components of `self`'s object, each still there, while
  // that object stays active and `other` exists.
  // (`self` and `other` are a contact's own fields, so a collider freed by a callback reads as null.)
  // `iSelf` and `iOther` are hints of where the two are in the registry.
  void Deliver(Collider* const& self, Collider* const& other, int iSelf, int iOther, Kind kind);
  // Forgets `c`, about to be freed, in every contact list.
  void ForgetInContacts(const Collider* c);

  // ---- Query grid: every registered collider by the cells its bounds cover, whatever its flags.
  static void TransformChanged(Transform& t);
  // An object in moved_ is being freed: its entries there are forgotten.
  static void FreeingMoved(GameObject* g);
  // Empties moved_ (each object listed no more).
  void ClearMoved();
  // Destroyed (a dead object was marked as dying first, so its shared life is read only then).
  static bool Dead(const GameObject* g) { return g->destroyPending_ && !g->life_->alive; }
  // Brings the grid up to date: new colliders and moved objects, or every collider when `all`.
  void Sync(bool all);
  // The step's sync: moved and new colliders, those whose sizes changed, and now and then the extent
  // drawn tight again (in between it only grows, which changes what a query costs, not what it finds).
  void SyncForStep();
  Record& RecordOf(const Collider* c) { return records_[c->registryIndex_]; }
  void Place(Collider* c);  // takes its world shape now and moves it to the cells that covers
  void PlaceTree(GameObject* g);
  // The cells holding any entry: grown by a placed collider's cells, or emptied.
  void GrowExtent(int cx0, int cz0, int cx1, int cz1);
  void ClearExtent();
  void Unplace(Collider* c);
  // Adds the collider at place `i` to `out` once, when it counts for queries on `bits` and its bounds
  // meet `region`.
  void Consider(int i, std::uint32_t bits, const Aabb& region, std::vector<Candidate>& out);
  // Every cell entry's collider in cell (cx, cz).
  void ConsiderCell(int cx, int cz, std::uint32_t bits, const Aabb& region, std::vector<Candidate>& out);
  void BeginQuery(std::vector<Candidate>& out);
  // The large colliders whose bounds meet `region`.
  void ConsiderLarge(std::uint32_t bits, const Aabb& region, std::vector<Candidate>& out);
  void ScanAll(std::uint32_t bits, const Aabb& region, std::vector<Candidate>& out);
  void EndQuery(std::vector<Candidate>& out);

  std::vector<Collider*> colliders_;
  std::vector<Record> records_;    // one per registered collider, in the same order
  std::vector<PairState> states_;  // the same
  std::vector<Facts> facts_;       // the same
  std::vector<Core> cores_;        // the same
  std::uint64_t nextSerial_ = 1;
  std::array<std::uint32_t, 32> collides_;
  std::array<std::uint32_t, 32> defaultCollides_;  // what Reset restores
  std::vector<Contact> contacts_;                  // sorted by (lo, hi)
  bool hooked_ = false;
  bool stepping_ = false;
  std::uint64_t resets_ = 0;
  std::size_t roomFor_ = 0;  // colliders the lists below have room for

  // Scratch space reused by every step.
  std::vector<std::uint32_t> pairs_;  // the step's pairs: places in overlaps_, in order
  std::vector<Ref<Component>> receivers_;
  std::vector<Contact> exits_, next_;
  // What each of next_ is: a stay, an enter, or an enter not delivered (its pair is left out).
  static constexpr char kStay = 0, kEnter = 1, kDropped = 2;
  std::vector<char> kinds_;
  // Every pair of placed colliders on different objects, one of them a trigger, whose shapes overlap,
  // sorted by (lo, hi): kept from step to step, and redrawn only for the colliders placed since.
  std::vector<Pair> overlaps_, freshOverlaps_, mergedOverlaps_;
  std::vector<int> dirty_;          // placed or taken off the grid since the last pair search
  std::vector<Collider*> resized_;  // a size set since the last step's sync
  int stepsSinceExtent_ = 0;        // steps since the cells in use were last drawn tight

  // The query grid: the cells each placed collider covers.
  QueryGrid grid_;
  // Colliders spanning too many cells, seen by every query and every pair search, with their placed
  // bounds at hand (most of them, a menu's posed models, are far from what asks).
  struct LargeEntry {
    Aabb bounds;
    Collider* collider;
    int index;  // its place in the registry
    bool on;    // the collider's own switch, for the pair search
  };
  std::vector<LargeEntry> gridLarge_;
  std::vector<LargeEntry> offLarge_;  // large colliders known to be off (Collider::offKnown_)
  std::vector<LargeEntry>& LargeList(const Collider* c) { return c->offKnown_ ? offLarge_ : gridLarge_; }
  // Moves a collider placed as a large one to the list `off` names.
  void SetOffKnown(Collider* c, bool off);
  // An object became active: its colliders may count again before their OnEnable runs.
  static void Activating(GameObject* g);
  void ActivatingTree(GameObject* g);
  std::vector<LargeEntry> pairLarge_;     // the step's scratch: those switched on
  std::vector<Collider*> awaitingPlace_;  // registered since the last sync
  // Objects whose transform changed since the last sync, each flagged (GameObject::movedListed_)
  // while listed; null: freed since.
  std::vector<GameObject*> moved_;
  bool moveOverflow_ = false;       // too many to list: the next sync looks at everything
  int extent_[4] = {0, 0, -1, -1};  // cells holding any entry (cx0, cz0, cx1, cz1); empty if x1 < x0
  std::uint32_t queryMark_ = 0;
  std::vector<Candidate> queryCandidates_;

  PhysicsWorld();
};

}  // namespace engine

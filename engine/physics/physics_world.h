// The physics state behind Physics and the colliders (not for game code): the collider registry, the
// uniform-grid broadphase, the contact list and the per-step trigger dispatch.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace engine {

class PhysicsWorld {
 public:
  // Grid cells are this many units square on the ground plane (x, z).
  static constexpr float kCellSize = 2.0f;
  // A collider spanning more cells than this is tested against every other one instead.
  static constexpr int kMaxCellsPerBody = 64;
  // Cells are gathered in 32 x 32 buckets (cell coordinates modulo 32: the beach fits in one round).
  static constexpr int kBucketBits = 5;
  static constexpr int kBuckets = 1 << (2 * kBucketBits);

  static PhysicsWorld& Get();

  void Register(Collider* c);
  void Unregister(Collider* c);

  // One fixed step's trigger pass: find the overlapping pairs and deliver enter / stay / exit.
  void Step();
  // Forgets every contact and restores the collision matrix.
  void Reset();

  void SetIgnore(int layer1, int layer2, bool ignore);
  bool Ignored(int layer1, int layer2) const;

  // Colliders that count, on a layer in `mask`, whose bounds meet `region`, with their world shapes.
  struct Candidate {
    Collider* collider;
    PhysicsShape shape;
  };
  void Gather(int mask, const Aabb& region, std::vector<Candidate>& out) const;

  std::size_t contactCount() const { return contacts_.size(); }
  std::size_t colliderCount() const { return colliders_.size(); }

 private:
  struct Body {
    Collider* collider;
    GameObject* object;
    std::uint64_t serial;
    int layer;
    bool trigger;
    int cx0, cz0, cx1, cz1;  // grid cells covered
    PhysicsShape shape;
  };
  struct CellEntry {
    int cx, cz;
    int body;
  };
  struct Pair {
    std::uint64_t lo, hi;  // serials, lo < hi
    Collider* a;           // the lower serial
    Collider* b;
  };
  struct Contact {
    std::uint64_t lo, hi;
    Ref<Collider> a, b;
    std::uint32_t switchA, switchB;
  };
  enum class Kind { Enter, Stay, Exit };

  void EnsureHooked();
  // Fills the world shape when the collider counts now (one walk up its hierarchy).
  bool Prepare(const Collider* c, PhysicsShape& shape) const;
  void FindPairs();
  void TestPair(int i, int j);
  // Delivers one message about `other` to the components of `self`'s object.
  void Deliver(Collider* self, Collider* other, Kind kind);

  std::vector<Collider*> colliders_;
  std::uint64_t nextSerial_ = 1;
  std::array<std::uint32_t, 32> collides_;
  std::vector<Contact> contacts_;  // sorted by (lo, hi)
  bool hooked_ = false;
  bool stepping_ = false;
  std::uint64_t resets_ = 0;

  // Scratch space reused by every step.
  std::vector<Body> bodies_;
  std::vector<CellEntry> cells_;
  std::vector<int> bucketStart_, fill_;
  std::vector<int> large_;
  std::vector<Pair> pairs_;
  std::vector<Ref<Component>> receivers_;

  PhysicsWorld();
};

}  // namespace engine

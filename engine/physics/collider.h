// Colliders: the sphere, box and capsule shapes that trigger contacts and physics queries see.
// The shape is given in the object's local space (a centre offset and sizes) and follows the
// object's world position, rotation and scale. The component's enabled flag switches it on and off.
// Sizes changed after the collider was first seen reach the queries at the next fixed step.
#pragma once
#include <cstdint>
#include <cstring>

#include "engine/core/object.h"
#include "engine/physics/physics_shapes.h"

namespace engine {

class Collider;

// One of a collider's sizes (or its trigger flag): reads as its value; setting a different value tells
// the physics step, which takes that collider's shape again at its next sync, so colliders whose sizes
// stay as they were are not looked at. (Members are read through `->` or `get()`.)
template <class T>
class ColliderSize {
 public:
  ColliderSize(Collider* owner, const T& value) : owner_(owner), value_(value) {}
  ColliderSize(const ColliderSize&) = delete;
  ColliderSize& operator=(const ColliderSize& other) { return *this = other.value_; }
  ColliderSize& operator=(const T& value) {
    if (std::memcmp(&value, &value_, sizeof(T)) != 0) {  // bit for bit, as the step compares
      value_ = value;
      Changed(owner_);
    }
    return *this;
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  static void Changed(Collider* owner);
  Collider* owner_;
  T value_;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports contacts; two colliders raise contacts only when at least one is a trigger.
  ColliderSize<bool> isTrigger{this, false};
  // Offset of the shape from the object's origin, in local space.
  ColliderSize<Vector3> center{this, Vector3{}};

  // The shape in world space as the object stands now.
  PhysicsShape worldShape() const;
  // Its world-space bounding box.
  Aabb bounds() const { return worldShape().bounds; }
  // Creation order of colliders; contacts and query results are ordered by it.
  std::uint64_t serial() const { return serial_; }

 protected:
  // When switched off (disabled, deactivated or about to be destroyed): a contact it had ends, so
  // switching it on again within the same frame still raises a fresh enter.
  void OnDisable() override;
  // Switched on again: the step looks for its pairs afresh.
  void OnEnable() override;

  // World position, rotation and scale of the object, taken in one walk up the hierarchy.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    Vector3 Point(const Vector3& local) const { return position + rotation * Vector3::Scale(scale, local); }
  };
  static Pose PoseOf(const GameObject& obj);
  virtual PhysicsShape ShapeFor(const Pose& pose) const = 0;
  // The local sizes the shape is built from (centre first) and the trigger flag, so the step can tell
  // which changed: read without a virtual call, by the shape's kind.
  static constexpr int kSizeCount = 7;
  enum class Shape : std::uint8_t { Sphere, Box, Capsule };
  explicit Collider(Shape shape);
  void Sizes(float (&out)[kSizeCount]) const;

 private:
  friend class PhysicsWorld;
  template <class T>
  friend class ColliderSize;
  std::uint64_t serial_ = 0;
  Shape shape_;
  bool resized_ = false;           // a size set since the last step's sync
  bool on_ = false;                // between its OnEnable and OnDisable: only then does it keep overlaps
  bool awaitingPlace_ = false;     // registered, not yet placed
  std::uint32_t switchCount_ = 0;  // times switched off; a contact remembers the count it began with
  int registryIndex_ = -1;         // also its place in the world's compact records
  int largeIndex_ = -1;            // its place among the large colliders, when placed as one
  // Its OnDisable ran, and since then neither its OnEnable nor an activation of its object or an
  // ancestor: no query can see it, so as a large collider it waits in a list the queries skip.
  bool offKnown_ = false;
  // The world shape when last placed, and the sizes it was built from.
  PhysicsShape placedShape_;
  float placedSizes_[kSizeCount] = {};
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  // Scaled by the largest of the object's three scale factors.
  ColliderSize<float> radius{this, 0.5f};

 protected:
  PhysicsShape ShapeFor(const Pose& pose) const override;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  // Full edge lengths in local space, scaled per axis.
  ColliderSize<Vector3> size{this, Vector3{1, 1, 1}};

 protected:
  PhysicsShape ShapeFor(const Pose& pose) const override;
};

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  // The capsule lies along local axis `direction` (0 = x, 1 = y, 2 = z); `height` is its full length,
  // end caps included (never less than twice the radius). The radius is scaled by the larger of the
  // two other axes' scale factors, the height by the scale along its own axis.
  ColliderSize<float> radius{this, 0.5f};
  ColliderSize<float> height{this, 2.0f};
  ColliderSize<int> direction{this, 1};

 protected:
  PhysicsShape ShapeFor(const Pose& pose) const override;
};

}  // namespace engine
